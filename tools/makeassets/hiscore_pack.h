// The high-score, score submission and medals pack: the screens' panels and buttons, the
// account icon, the 35 medals in their awarded and disabled looks, the trophy file that places
// them on the board and the medal's fade-in curve.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool HiscorePack();

} // namespace makeassets
