// The hidden objects' pictures, "minigame_hog/objects/<kind>": each kind its own outline and
// colours with a dark ink edge so it reads against the busy scenes, drawn about the picture's
// middle on the coordinates of its touch outline in the level files.
#pragma once

#include <string>

namespace makeassets {

// Writes every kind's picture into the folder.
bool HogObjects(const std::string& folder);

} // namespace makeassets
