// The clutter of the hidden-object scenes: small pieces in each scene's own colours (a coiled
// rope, a sack, a dropped cloth, leaves, stones, a cobweb, books, weed, coral, twigs) that the
// level files lay over the hidden objects so that each is partly covered, as
// "minigame_hog/<world>/clutter_<piece>".
#pragma once

#include <string>

namespace makeassets {

// Writes the world's clutter pieces ("pirate_ship", "log_ride", "haunted_house", "submarine",
// "tree_top") into its folder; false when a file fails.
bool HogClutter(const std::string& world);

} // namespace makeassets
