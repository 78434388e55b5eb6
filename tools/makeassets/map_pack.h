// The world map's and the profile screen's pack: the map's background, fire and smoke, the level
// buttons of worlds 1 to 3 in their three looks, the restaurant and mode buttons, the profile
// screen's panels and buttons, the arrow and hand cursors, and the map's and typing sounds.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool MapPack();

} // namespace makeassets
