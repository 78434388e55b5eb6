/*
 * Creates the hint arrow and places it, turned from its left-pointing picture by the angle of a
 * direction.
 */
#include "levelui/tutorialarrow.h"

#include <numbers>

#include "levelui/panelsupport.h"
#include "shell/utils.h"
#include "toolkit/fxsupport.h"

namespace levelui {

float ArrowAngle(int direction)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (direction)
    {
    case kArrowRight: return kPi;
    case kArrowUp: return kPi / 2.0f;
    case kArrowDown: return 3.0f * kPi / 2.0f;
    // kArrowNone ends up here and gets the same angle as kArrowLeft, so a caller must itself leave
    // the arrow undrawn.
    default: return 0.0f;
    }
}

VT51::TAnimatedSpritePtr MakeTutorialArrow()
{
    return ClockedSprite(kTutorialArrowLayer, "ui/surfaces/arrow", TUtils::kTutorialPanelClock);
}

void PlaceTutorialArrow(VT51::TSprite& arrow, const VT51::TPoint& point, int direction)
{
    fx::Place(arrow, VT51::TVec2(float(point.x), float(point.y)), 1.0f, 1.0f, ArrowAngle(direction));
}

} // namespace levelui
