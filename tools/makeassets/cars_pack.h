// The drive-up cars' pack: the log ride's car (a side view with a window the guest shows through)
// and the seat behind the guest, the car bubbles for one, two and three orders with their
// highlights, the window's bell, the car's drive curve and its sounds.
#pragma once

#include <string>

#include "canvas.h"

namespace makeassets {

// A drive-up car's picture (the log ride's car, the submarine's little submarine): it faces left
// (it drives in from the right), the frame's centre is the car's position, and the window where
// the guest shows is cut out of the body at the same place in every car.
constexpr int kCarW = 248, kCarH = 132;
constexpr float kCarCx = kCarW / 2.0f, kCarCy = kCarH / 2.0f;

inline bool InCarWindow(float x, float y)
{
    const float dx = (x - (kCarCx - 8)) / 50.0f, dy = (y - (kCarCy - 30)) / 40.0f;
    return y < kCarCy - 14 && dx * dx + dy * dy < 1.0f;
}

// A drive-up window's bell on a bracket, in that metal, with the timeline "main" of one swing
// (rest, right, left, back).
bool SwingingBell(const std::string& path, TRgba metal);

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool CarsPack();

} // namespace makeassets
