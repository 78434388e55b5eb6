// The pirate ship's drink taps, coffee machine and dish-of-the-day counter: the tap with its
// glass ("empty", "work", "ready"), its barrel, the pouring stream ("main") and the speed badge;
// the coffee machine plain and upgraded ("work", "ready"); the counter's platter, the lesson
// dish and the board whose upper left corner holds the portions; and the coffee machine's
// brewing sound.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the game asset folder); false when a file fails.
bool PsDrinksPack();

} // namespace makeassets
