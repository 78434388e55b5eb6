// Folding a viewport into the projection. A software driver stores its whole fragment state
// again at the next draw after each viewport change (tens of kilobytes a time); window after
// window changes the viewport, so a screen of windows paid that for every window. Where the
// scissor box confines drawing to a part of the wanted viewport that the viewport already on
// the device covers too, the device viewport stays, and the projection takes over the mapping:
// every vertex lands on the pixel the wanted viewport would have put it on, and the scissor box
// cuts what the wanted viewport would have cut.
#pragma once

#include "ox/matrix.h"
#include "ox/rect.h"

namespace VT51 {

// Whether drawing in the wanted viewport (device rectangles {left, bottom row, right, top row})
// may keep the device viewport: scissoring is on and both viewports contain the scissor box.
bool CanFoldViewport(const TRect& wanted, const TRect& device, bool scissoring, const TRect& scissor);

// The projection (device layout) that maps through the device viewport where the given one
// mapped through the wanted viewport.
TMat4 FoldViewport(const TMat4& projection, const TRect& wanted, const TRect& device);

} // namespace VT51
