// The toolkit's effect pack: the pictures, curves, sounds and music loops that the visual
// effects, the rollercoaster, the queue markers and the game audio use.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool EffectsPack();

} // namespace makeassets
