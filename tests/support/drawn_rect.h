// Where pictures are drawn on the screen, for tests that tap them: a sprite's picture is drawn
// centred on its translation, at its texture's size.
#pragma once

#include <vector>

#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/texture.h"

namespace VT51::Testing {

// The rectangle the sprite's picture covers; empty (at its centre) without a texture.
inline TRect DrawnRect(const TSprite& sprite)
{
    const TVec3& centre = sprite.mDrawSpec.mMatrix[2];
    const TTexturePtr& picture = sprite.GetTexture();
    const int halfWidth = picture ? int(picture->GetWidth()) / 2 : 0;
    const int halfHeight = picture ? int(picture->GetHeight()) / 2 : 0;
    return TRect(int(centre.x) - halfWidth, int(centre.y) - halfHeight, int(centre.x) + halfWidth,
                 int(centre.y) + halfHeight);
}

// Nine points all over the left or the right half of the rectangle: its corners and middles, one
// pixel in from the rectangle's edges and from its middle line.
inline std::vector<TPoint> PointsOnHalf(const TRect& rect, bool left)
{
    const int middle = (rect.left + rect.right) / 2;
    const int from = left ? rect.left + 1 : middle + 1;
    const int to = left ? middle - 1 : rect.right - 1;
    std::vector<TPoint> points;
    for (int x : {from, (from + to) / 2, to})
        for (int y : {rect.top + 1, (rect.top + rect.bottom) / 2, rect.bottom - 1})
            points.emplace_back(x, y);
    return points;
}

} // namespace VT51::Testing
