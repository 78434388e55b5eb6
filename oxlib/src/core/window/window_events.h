// Event type numbers as the window system reads them (the platform's TEvent::EType names only
// those it makes itself).
#pragma once

#include <cstdint>

namespace VT51 {

enum : uint32_t
{
    kEventQuit = 0,
    kEventMouseDown = 1,
    kEventExtendedMouse = 2,
    kEventMouseUp = 3,
    kEventMouseMove = 4,
    kEventMouseLeave = 5,
    kEventMouseHover = 6,
    kEventKeyDown = 7,
    kEventKeyUp = 8,
    kEventChar = 9,
    kEventReleaseCache = 11,
    kEventActivate = 12,
};

// Mouse down, extended mouse, mouse up, mouse move and hover: their point is converted into the
// receiving window's client coordinates at each step.
bool oxIsPositionalEvent(uint32_t type);

} // namespace VT51
