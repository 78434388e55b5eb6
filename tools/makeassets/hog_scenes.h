// The hidden-object scenes: each world's backdrop and scenery pieces, the hidden objects and the
// dishes that the sets make, as the level files name them.
#pragma once

namespace makeassets {

// The folder of the hidden-object minigame's pictures.
constexpr const char* kHiddenObjectFolder = "minigame_hog/";

bool HiddenObjectScenes();
// The haunted house's hidden-object scenery and the dishes its sets make.
bool HauntedHouseHogScenes();

} // namespace makeassets

namespace makeassets {
// The tree tops' scenery and dishes of the day (called by the tree tops' pack).
bool TreeTopHiddenObjectScenes();
} // namespace makeassets
