// The developer overlay of an object's touch area: a frame 2 pixels wide drawn inside a box in
// the object's own debug colour, which is random so that neighbouring objects differ.
#pragma once

#include "ox/color.h"

namespace touchframe {

// Red, green and blue drawn in that order from the game's random numbers, each in [0, 1);
// alpha 1.
VT51::TColor RandomColor();

// Four filled strips inside the box: top, left, right, bottom.
void Draw(int left, int top, int right, int bottom, const VT51::TColor& color);

} // namespace touchframe
