/*
 * Computes position, scale and angle of a bowed flight without drawing anything; the owner calls
 * Advance once a tick and reads the results.
 */
#include "minigames/up_in_the_air/fxflight.h"

#include <algorithm>

#include "minigames/flip_the_plate/flyimage.h"

using namespace VT51;

TVLUaFlightPath::TVLUaFlightPath(const TVec2& from, const TVec2& to, float speed, float startScale, float endScale,
                                 float delay)
    : mPosition(from), mScale(startScale), mSpeed(speed), mStart(from), mTarget(to), mStartScale(startScale),
      mEndScale(endScale), mDelay(delay)
{
    // For a way of 300 the control point ends up 150 along the line and 100 to its side.
    mDirection = to - from;
    mLength = mDirection.Length();
    mDirection.Normalize();
    // The same bowed curve as flip the plate's flights.
    mControl = from + mDirection * (mLength * 0.5f) + TVLFpFxFlyImage::SideOf(mDirection) * (mLength / 3.0f);
}

bool TVLUaFlightPath::Advance(float tick)
{
    mJustStarted = false;
    mDelay -= tick;
    if (mDelay > 0.0f)
        return false;
    if (!mStarted)
    {
        mStarted = true;
        mJustStarted = true;
    }
    // The scale uses the distance covered before this step, so the first step after the delay
    // shows exactly the start scale.
    mScale = mLength > 0.0f ? mStartScale + (mEndScale - mStartScale) * mTravelled / mLength : mEndScale;
    mTravelled += mSpeed * tick;
    const float t = mLength > 0.0f ? std::min(mTravelled / mLength, 1.0f) : 1.0f;
    if (mLength <= mTravelled)
        mArrived = true;
    mAngle += tick * mSpin;
    mPosition = TVLFpFxFlyImage::GetCurveValue(mStart, mControl, mTarget, t);
    return true;
}
