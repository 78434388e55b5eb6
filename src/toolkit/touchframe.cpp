/*
 * Draws a box outline as four filled strips that lie inside the box edges and overlap at its
 * corners, and makes random opaque colours for it.
 */
#include "toolkit/touchframe.h"

#include <algorithm>

#include "ox/rect.h"
#include "ox/renderer.h"
#include "toolkit/gamerandom.h"

using namespace VT51;

namespace touchframe {

namespace {

constexpr int kFrameWidth = 2;

// Left and top at most right and bottom.
TURect Normalized(int left, int top, int right, int bottom)
{
    // Sorting the ends keeps a strip's rectangle ordered even when the box is given with its sides
    // swapped.
    return TURect(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
}

} // namespace

TColor RandomColor()
{
    // Separate statements fix which random number goes to which channel; constructor arguments
    // could be evaluated in any order.
    const float red = TGameRandom::RandFloat();
    const float green = TGameRandom::RandFloat();
    const float blue = TGameRandom::RandFloat();
    return TColor(red, green, blue, 1.0f);
}

void Draw(int left, int top, int right, int bottom, const TColor& color)
{
    TRenderer* renderer = TRenderer::GetInstance();
    // For a box 10, 20, 50, 60 the top strip is 10, 20, 50, 22 and the right one 48, 20, 50, 60.
    for (const TURect& edge :
         {Normalized(left, top, right, top + kFrameWidth), Normalized(left, top, left + kFrameWidth, bottom),
          Normalized(right - kFrameWidth, top, right, bottom), Normalized(left, bottom - kFrameWidth, right, bottom)})
        renderer->FillRect(edge, color);
}

} // namespace touchframe
