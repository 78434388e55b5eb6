/*
 * Computes the points of a quadratic curve and the distance travelled that picks one of them.
 * OneSided derives the control point from the two ends, then Advance adds to the distance and
 * Progress turns it into the curve's parameter.
 */
#include "minigames/framework/bowedpath.h"

#include <algorithm>

using namespace VT51;

TVLMgBowedPath::TVLMgBowedPath(const TVec2& start, const TVec2& control, const TVec2& end, float speed)
    : mStart(start), mControl(control), mEnd(end), mSpeed(speed), mLength((end - start).Length())
{
}

TVLMgBowedPath TVLMgBowedPath::OneSided(const TVec2& start, const TVec2& end, float speed)
{
    return TVLMgBowedPath(start, BowedControl(start, end, BowSide(Direction(start, end))), end, speed);
}

TVec2 TVLMgBowedPath::BowedControl(const TVec2& start, const TVec2& end, const TVec2& side)
{
    const float length = (end - start).Length();
    // From (0, 0) to (300, 0) with side (0, 1) the control is (150, 100); the curve itself bows
    // only half as far, to y = 50 at t = 0.5.
    return (start + end) / 2.0f + side * (length / 3.0f);
}

TVec2 TVLMgBowedPath::BowSide(const TVec2& direction)
{
    return direction.x >= 0.0f ? TVec2(-direction.y, direction.x) : TVec2(direction.y, -direction.x);
}

TVec2 TVLMgBowedPath::Direction(const TVec2& start, const TVec2& end)
{
    TVec2 direction = end - start;
    direction.Normalize();
    return direction;
}

TVec2 TVLMgBowedPath::GetCurveValue(const TVec2& start, const TVec2& control, const TVec2& end, float t)
{
    const float u = 1.0f - t;
    return start * (u * u) + control * (2.0f * t * u) + end * (t * t);
}

float TVLMgBowedPath::Progress() const
{
    // The distance may run past the length; the cap keeps the point on the end.
    return mLength > 0.0f ? std::min(mTravelled / mLength, 1.0f) : 1.0f;
}

TVec2 TVLMgBowedPath::Advance(float dt)
{
    mTravelled += mSpeed * dt;
    return GetCurvePoint(Progress());
}
