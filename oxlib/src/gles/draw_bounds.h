// The device pixels a draw can touch, so that a scissor box that would cut nothing need not
// reach the device: a software driver stores its whole fragment state again at the next draw
// after each scissor change, and every window of a screen clips to a box of its own.
#pragma once

#include "ox/matrix.h"
#include "ox/rect.h"

#include <cstdint>

namespace VT51 {

// The rectangle of device pixels (as the viewport's: {left, bottom row, right, top row}) that
// holds every pixel the triangles (pixels whose centres they cover) or the one-pixel lines
// (a pixel more on every side) through the positions can touch; false when it is not known (a
// projection with perspective). Positions are three floats at the start of each vertex of
// stride bytes, mapped by the modelview, the projection (device layouts) and the viewport.
bool DeviceBoundsOf(const void* vertices, uint32_t count, uint32_t stride, bool lines, const TMat4& modelview,
                    const TMat4& projection, const TRect& viewport, TRect& bounds);

} // namespace VT51
