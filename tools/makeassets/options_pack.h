// The options, help and credits screens' pack: the panels, the volume sliders' rail and thumb,
// the switches, the help pages' pictures, the credits' backdrop, and the colour mark of the one
// guest kind whose figure has none of its own.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the game's asset folder, after the guests' pack);
// false when a file fails.
bool OptionsPack();

} // namespace makeassets
