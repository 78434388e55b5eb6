/*
 * Moves a flying picture by a clock of its own: the constructor fixes the curve, Advance steps
 * position, scale, angle and trail timer, and Fly applies the result to a sprite. The steps are
 * split so that Advance needs no sprite. Nothing here ends the flight, so later forward steps
 * answer arrived again.
 */
#include "minigames/framework/curveflight.h"

#include <algorithm>

#include "minigames/framework/fxbonus.h"
#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"

using namespace VT51;

TVLMgCurveFlight::TVLMgCurveFlight(const TVec2& start, const TVec2& target, float startScale, float endScale,
                                   float delay, float trailPeriod)
    : mPosition(start), mScale(startScale), mStart(start), mTarget(target), mStartScale(startScale),
      mEndScale(endScale), mDelay(delay), mTrailTimer(trailPeriod), mTrailPeriod(trailPeriod)
{
    TVec2 direction = target - start;
    mLength = direction.Length();
    direction.Normalize();
    mControl = start + direction * (mLength * 0.5f) + SideOf(direction) * (mLength / 3.0f);
}

TVec2 TVLMgCurveFlight::SideOf(const TVec2& direction)
{
    return direction.x >= 0.0f ? TVec2(-direction.y, direction.x) : TVec2(direction.y, -direction.x);
}

TVec2 TVLMgCurveFlight::GetCurveValue(const TVec2& start, const TVec2& control, const TVec2& target, float t)
{
    // The same quadratic curve as the bonus flight's.
    return TVLMgFxBonus::GetCurveValue(start, control, target, t);
}

TVLMgCurveFlight::sStep TVLMgCurveFlight::Advance(float dt)
{
    sStep step;
    // The step that uses up the delay is not divided: its full dt also goes into the flight.
    mDelay -= dt;
    if (mDelay > 0.0f)
        return step;
    mStarted = true;
    step.moved = true;
    // A way of no length is done at once.
    const auto progress = [this] { return mLength > 0.0f ? std::min(mTravelled / mLength, 1.0f) : 1.0f; };
    // The scale takes the share travelled before this step, the position the share after it. For a
    // length of 400, a speed of 800 and dt 0.1, the first step keeps the start scale but moves to
    // t = 0.2.
    mScale = mStartScale + (mEndScale - mStartScale) * progress();
    mTravelled += mSpeed * dt;
    mPosition = GetCurveValue(mStart, mControl, mTarget, progress());
    step.arrived = mTravelled >= mLength;
    mAngle += dt * mSpin;
    mTrailTimer -= dt;
    if (mTrailTimer <= 0.0f)
    {
        // Set anew rather than added to, so one long step asks for a single copy.
        mTrailTimer = mTrailPeriod;
        step.trail = true;
    }
    return step;
}

TVLMgCurveFlight::sStep TVLMgCurveFlight::Fly(float dt, TSprite& sprite, const str& image)
{
    const sStep step = Advance(dt);
    // During the delay the sprite is left untouched, its alpha included.
    if (!step.moved)
        return step;
    sprite.mDrawSpec.mAlpha = step.arrived ? 0.0f : 1.0f;
    if (step.trail)
        new cFxMoution(image, mPosition, mAngle, 10.0f, 1.0f, "effect", 1.0f);
    Place(sprite);
    return step;
}

void TVLMgCurveFlight::Place(TSprite& sprite) const
{
    fx::Place(sprite, mPosition, mScale, mScale, mAngle);
}
