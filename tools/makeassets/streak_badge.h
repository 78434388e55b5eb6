// A seat's colour-streak mark: the bonus the next guest of the seat's colour earns there, "x2",
// "x3" or "x4", printed on a small rounded tag in the block font, so that a player reads it as a
// count rather than as dots left on the chair.
#pragma once

#include <string>

#include "canvas.h"

namespace makeassets {

// The frames of streaks 2, 3 and 4 side by side (frame width w, height 24), each tag centred in
// its frame, on a face of the colour given; written with its sequence file.
bool WriteStreakMarks(const std::string& path, int w, TRgba face, const std::string& comment);

} // namespace makeassets
