/*
 * Carries a point along a bowed curve while scaling and turning it. The constructor derives
 * direction, length and control point; each Advance then runs down the delay before it moves
 * anything. Callers read the outcome from the getters, as the return value only tells whether the
 * delay is over.
 */
#include "minigames/framework/flightpath.h"

#include <algorithm>

#include "minigames/framework/fxbonus.h"

using namespace VT51;

TVLMgFlightPath::TVLMgFlightPath(const TVec2& from, const TVec2& to, float speed, float startScale, float endScale,
                                 float delay)
    : mPosition(from), mScale(startScale), mSpeed(speed), mStart(from), mTarget(to), mStartScale(startScale),
      mEndScale(endScale), mDelay(delay)
{
    mDirection = to - from;
    mLength = mDirection.Length();
    mDirection.Normalize();
    // From (0, 0) to (0, -300) the direction is (0, -1) and the side (1, 0), so the control is
    // (100, -150).
    mControl = from + mDirection * (mLength * 0.5f) + SideOf(mDirection) * (mLength / 3.0f);
}

bool TVLMgFlightPath::Advance(float tick)
{
    // Cleared on entry, so the flag holds until the next call only.
    mJustStarted = false;
    mDelay -= tick;
    if (mDelay > 0.0f)
        return false;
    if (!mStarted)
    {
        mStarted = true;
        mJustStarted = true;
    }
    // Worked out before the distance grows, so the scale runs one step behind the position; a way
    // without length takes the end scale directly.
    mScale = mLength > 0.0f ? mStartScale + (mEndScale - mStartScale) * mTravelled / mLength : mEndScale;
    mTravelled += mSpeed * tick;
    const float t = mLength > 0.0f ? std::min(mTravelled / mLength, 1.0f) : 1.0f;
    if (mLength <= mTravelled)
        mArrived = true;
    mAngle += tick * mSpin;
    mPosition = GetCurveValue(mStart, mControl, mTarget, t);
    return true;
}

TVec2 TVLMgFlightPath::GetCurveValue(const TVec2& start, const TVec2& control, const TVec2& target, float t)
{
    // The same quadratic curve as the bonus flight's.
    return TVLMgFxBonus::GetCurveValue(start, control, target, t);
}

TVec2 TVLMgFlightPath::SideOf(const TVec2& direction)
{
    return direction.x >= 0.0f ? TVec2(-direction.y, direction.x) : TVec2(direction.y, -direction.x);
}
