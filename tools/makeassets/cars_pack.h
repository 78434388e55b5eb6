// The drive-up cars' pack: the log ride's car (a side view with a window the guest shows through)
// and the seat behind the guest, the car bubbles for one, two and three orders with their
// highlights, the window's bell, the car's drive curve and its sounds.
#pragma once

#include <string>

#include "canvas.h"

namespace makeassets {

// A drive-up window's bell on a bracket, in that metal, with the timeline "main" of one swing
// (rest, right, left, back); a name, when given, is printed small under it.
bool SwingingBell(const std::string& path, TRgba metal, const std::string& name);

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool CarsPack();

} // namespace makeassets
