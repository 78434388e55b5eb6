// Rectangles on the screen, for the checks of what a picture covers: a sprite's drawn rectangle
// as its own transform and scale place it (mirrored and scaled sprites too), whether two overlap
// or one lies within another, and a text for failure messages.
#pragma once

#include <string>

#include "ox/drawspec.h"
#include "ox/rect.h"
#include "ox/sprite.h"

namespace VT51::Testing {

inline TRect ScreenRect(TSprite& sprite)
{
    static const TDrawSpec screen(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    return sprite.GetRect(screen, 0);
}

inline bool Overlap(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool Within(const TRect& inner, const TRect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

inline std::string Text(const TRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom) + ")";
}

} // namespace VT51::Testing
