// The game's level files: the level packs of both modes, the walk grids of the five worlds and
// the intro pictures, written from one table of level values.
#pragma once

namespace makeassets {

// Writes config/levels/version1 and version2 below the working folder; false when a file
// could not be written.
bool WriteLevelFiles();

} // namespace makeassets
