// The game's generated level files: the walk grids of the five worlds and the intro pictures.
// The level packs beside them (pack<N>.xml, pack_expert<N>.xml) are game data kept by hand and
// checked by the pack tests (tests/play/pack_check_test.cpp, tests/ps_play/pack_check_test.cpp);
// this writer never touches them.
#pragma once

namespace makeassets {

// Writes the walk grids into config/levels/version1 and version2 and the intro pictures into
// version1, below the working folder; false when a file could not be written.
bool WriteLevelFiles();

} // namespace makeassets
