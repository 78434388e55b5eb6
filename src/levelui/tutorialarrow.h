// The tutorial arrow of the restaurant levels' hint panels: the animated picture
// "ui/surfaces/arrow", drawn pointing left, turned to one of four directions, on the clock the
// game pause stops.
//
//   TAnimatedSpritePtr arrow = levelui::MakeTutorialArrow();
//   fx::Place(*arrow, tip, 1.0f, 1.0f, levelui::ArrowAngle(levelui::kArrowUp));
#pragma once

#include "ox/animatedsprite.h"
#include "ox/rect.h"
#include "ox/vectors.h"

namespace levelui {

enum eArrowDirection
{
    kArrowNone = -1, // not a direction: the arrow is not drawn
    kArrowLeft = 0,
    kArrowRight = 1,
    kArrowUp = 2,
    kArrowDown = 3,
};

constexpr int kTutorialArrowLayer = 2000;
// The picture's point (64 x 40, pointing left, its tip at the middle of the left edge) that a
// panel puts on the point the arrow shows and turns the arrow about: just inside the tip.
constexpr VT51::TVec2 kTutorialArrowTip{5.0f, 20.0f};

// The arrow's turn for a direction, in radians; any other value leaves it pointing left.
float ArrowAngle(int direction);

// A hidden arrow on its layer, timed by the scene utilities' tutorial-panel clock (when they
// exist).
VT51::TAnimatedSpritePtr MakeTutorialArrow();

// The arrow turned to the direction (eArrowDirection) where a hint panel draws it to show the
// point.
void PlaceTutorialArrow(VT51::TSprite& arrow, const VT51::TPoint& point, int direction);

} // namespace levelui
