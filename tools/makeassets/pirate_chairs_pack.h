// The pirate ship's guest seats: a wooden chair and a tray in each of the seven guest colours
// (gray, red, green, blue, yellow, purple, turquoise) and the colour-streak marks of a seat.
#pragma once

namespace makeassets {

// Writes into the current folder (the game asset folder).
bool PirateChairsPack();

} // namespace makeassets
