// The pirate ship's level screen pictures of its own (the panels, curves, lamps, wink, bars,
// clock and arrow are the log ride's): the button that calls the apprentice, up and pressed.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool PsLevelPack();

} // namespace makeassets
