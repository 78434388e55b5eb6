// The restaurant level's pack: the pointer pictures, the black fade surface, and the goal and
// level-end sounds.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool LevelPack();

} // namespace makeassets
