// The pirate ship's eating animations (plate, dirty dishes and each dish part, a bite more per
// frame) and the plate glow and chili pictures that dish pictures lay over the plate.
#pragma once

namespace makeassets {

// Writes into the current folder (the game asset folder).
bool PiratePlatesPack();

} // namespace makeassets
