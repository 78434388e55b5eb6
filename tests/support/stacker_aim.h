// Where a stacker player puts the heroine, aimed from the live level: under the next good product
// that will come down (the lowest one still above the stack), unless a bad product would land on
// the stack there first; else, or when every product is to be dodged, at the nearest place no
// falling product comes down on. Header only: for the test areas that link the stacker.
//
//   const float x = stacker_aim::AimX(*level, stacker_aim::eAim::kCatchGood);
//   loop.OnMouseMove(TPoint(int(x), 600));
#pragma once

#include <algorithm>
#include <cmath>

#include "minigames/stacker/level.h"
#include "minigames/stacker/product.h"

namespace stacker_aim {

enum class eAim
{
    kCatchGood, // catch good products, keep bad ones off the stack
    kDodgeAll,  // let every product fall past
};

// How far above the stack a falling product is already in the way, and the room kept to its sides.
constexpr float kLookAhead = 170.0f;
constexpr float kSideRoom = 14.0f;

// The product's horizontal extent over the catch area when the heroine stands at x.
inline bool Overlaps(const TVLStackerLevel& level, const TVLStackerProduct& product, float x, float room)
{
    const TFRect catchBox = level.GetCatchPoly().GetBoundingBox();
    const float shift = x - level.GetKettaPosition().x;
    const TFRect own = product.GetLocalOutline().GetBoundingBox();
    const float left = product.GetPosition().x + own.left, right = product.GetPosition().x + own.right;
    return right + room >= catchBox.left + shift && left - room <= catchBox.right + shift;
}

// The product is coming down onto the stack soon: its bottom is near the stack's top, and it has
// not passed it yet.
inline bool Descending(const TVLStackerLevel& level, const TVLStackerProduct& product)
{
    const TFRect catchBox = level.GetCatchPoly().GetBoundingBox();
    const TFRect own = product.GetLocalOutline().GetBoundingBox();
    const float bottom = product.GetPosition().y + own.bottom, top = product.GetPosition().y + own.top;
    return bottom >= catchBox.top - kLookAhead && top <= catchBox.bottom;
}

// No product to be kept off the stack comes down on it with the heroine at x.
inline bool Safe(const TVLStackerLevel& level, float x, eAim aim)
{
    for (const TVLStackerProduct* product : level.GetFallingProducts())
        if ((aim == eAim::kDodgeAll || product->IsBad()) && Descending(level, *product) &&
            Overlaps(level, *product, x, kSideRoom))
            return false;
    return true;
}

// The heroine's x for this frame.
inline float AimX(const TVLStackerLevel& level, eAim aim)
{
    const float here = level.GetKettaPosition().x;
    const float left = level.GetKettaLeftLimit(), right = level.GetKettaRightLimit();
    const TFRect catchBox = level.GetCatchPoly().GetBoundingBox();
    const float catchCentre = (catchBox.left + catchBox.right) * 0.5f - here;
    if (aim == eAim::kCatchGood)
    {
        // The good products still above the stack, lowest first: the first reachable and safe wins.
        const TVLStackerProduct* best = nullptr;
        for (const TVLStackerProduct* product : level.GetFallingProducts())
        {
            if (product->IsBad() || product->GetLocalOutline().Count() == 0)
                continue;
            const float top = product->GetPosition().y + product->GetLocalOutline().GetBoundingBox().top;
            const float x = std::clamp(product->GetPosition().x - catchCentre, left, right);
            if (top > catchBox.bottom || !Overlaps(level, *product, x, 0.0f) || !Safe(level, x, aim))
                continue;
            if (!best || product->GetPosition().y > best->GetPosition().y)
                best = product;
        }
        if (best)
            return std::clamp(best->GetPosition().x - catchCentre, left, right);
    }
    if (Safe(level, here, aim))
        return here;
    // The nearest safe place, looking both ways from here.
    for (float step = 8.0f; step <= right - left; step += 8.0f)
        for (float x : {here - step, here + step})
            if (x >= left && x <= right && Safe(level, x, aim))
                return x;
    return here;
}

} // namespace stacker_aim
