/*
 * Steps a flight through waiting, flying and landed, and reports each change in the TStep it
 * returns. The path supplies position and progress; scale, spin and trail timing are kept here.
 */
#include "minigames/framework/flightmotion.h"

using namespace VT51;

TVLMgFlightMotion::TVLMgFlightMotion(const TVLMgBowedPath& path, float startScale, float endScale, float delay,
                                     float spin, float trailPeriod)
    : mPath(path), mPosition(path.GetCurvePoint(0.0f)), mScale(startScale), mStartScale(startScale),
      mEndScale(endScale), mDelay(delay), mSpin(spin), mTrailTimer(trailPeriod), mTrailPeriod(trailPeriod)
{
}

TVLMgFlightMotion::TStep TVLMgFlightMotion::Step(float dt)
{
    TStep step;
    if (mLanded)
        return step;
    mDelay -= dt;
    if (mDelay > 0.0f)
        return step;
    if (!mStarted)
    {
        mStarted = true;
        step.started = true;
    }
    // A zero step can end a delay, so started may come without moved.
    if (dt <= 0.0f)
        return step;
    step.moved = true;
    // The scale of the share travelled before this step.
    mScale = mStartScale + (mEndScale - mStartScale) * mPath.Progress();
    mPosition = mPath.Advance(dt);
    // The member stays set and stops later steps, so landed is reported just once.
    mLanded = step.landed = mPath.IsDone();
    mAngle += mSpin * dt;
    mTrailTimer -= dt;
    if (mTrailTimer <= 0.0f)
    {
        mTrailTimer = mTrailPeriod;
        step.trail = true;
    }
    return step;
}
