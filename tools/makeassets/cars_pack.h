// The drive-up cars' pack: the log ride's car (a side view with a window the guest shows through)
// and the seat behind the guest, the car bubbles for one, two and three orders with their
// highlights, the window's bell, the car's drive curve, its sounds, and the guest and car lines
// of the log ride's level pack.
#pragma once

#include <string>

namespace makeassets {

// The guest lines of a level element of the level pack (lines 1 and 2: parties of one and two
// with a celebrity, a female celebrity, desserts and the dish of the day; line 7: two cars), as
// indented XML; empty for worlds without them.
std::string GuestLines(int world, int level);

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool CarsPack();

} // namespace makeassets
