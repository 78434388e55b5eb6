// The restaurant guests' pack: the nine guest kinds drawn from one parametric figure (every pose
// with its colour mask, legs and the timelines the guests play), the mood faces, ear steam, the
// order bubble, money, photo and bonus pictures, the log ride's chairs, trays, streak numbers
// and table items, the guests' curves and sounds.
#pragma once

#include "canvas.h"

namespace makeassets {

// A guest's frame: 96 x 144, the feet at row 120.
constexpr int kGuestFrameW = 96, kGuestFrameH = 144, kGuestFeetY = 120;

// Draws a guest of the kind (0 to 8) in the pose named as its pictures are ("stand_happy",
// "stand_hello", "sit_glad", ...; an unknown name stands happy), frame 0 to 3 with its left edge at
// `left`, the shirt in the colour a seat would tint it (a kind with colours of its own keeps them).
void PaintGuest(TCanvas& c, float left, int kind, const char* pose, TRgba shirt, int frame = 0);

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool GuestsPack();

} // namespace makeassets
