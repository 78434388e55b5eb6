#include "minigames/stacker/fxflyimage.h"

#include <algorithm>

#include "minigames/framework/fxbonus.h"
#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"

using namespace VT51;

namespace {

// Trail copies: alpha and scale lost per second.
constexpr float kTrailFade = 10.0f;
constexpr float kTrailShrink = 1.0f;

// The unit direction turned a quarter turn so that the result's y is never negative: the path
// bows towards larger y, below the straight way on the screen.
TVec2 DownwardSide(const TVec2& direction)
{
    return direction.x < 0.0f ? TVec2(direction.y, -direction.x) : TVec2(-direction.y, direction.x);
}

} // namespace

TVLStFxFlyImage::TVLStFxFlyImage(const str& image, const TVec2& start, const TVec2& target, float trailPeriod,
                                 float startScale, float endScale, float delay)
    : mImage(image), mPosition(start), mScale(startScale), mStart(start), mTarget(target), mStartScale(startScale),
      mEndScale(endScale), mDelay(delay), mTrailTimer(trailPeriod), mTrailPeriod(trailPeriod)
{
    fx::Enter(this);
    mSprite = fx::OverlaySprite(kLayer, image);
    mSprite->mDrawSpec.mAlpha = 0.0f;
    mDirection = target - start;
    mDistance = mDirection.Length();
    mDirection.Normalize();
    mControl = start + mDirection * (mDistance * 0.5f) + DownwardSide(mDirection) * (mDistance / 3.0f);
    UpdateDrawspec();
}

TVLStFxFlyImage::~TVLStFxFlyImage()
{
    fx::ReleaseSprite(mSprite);
}

TVec2 TVLStFxFlyImage::GetCurveValue(const TVec2& a, const TVec2& b, const TVec2& c, float t)
{
    return TVLMgFxBonus::GetCurveValue(a, b, c, t);
}

void TVLStFxFlyImage::Update()
{
    const float dt = fx::Step();
    mDelay -= dt;
    if (mDelay > 0.0f)
        return;
    if (!mStarted)
    {
        mStarted = true;
        mSprite->mDrawSpec.mAlpha = 1.0f;
    }
    // A flight of no length has arrived at its first step.
    const auto progress = [this] { return mDistance > 0.0f ? std::min(mTravelled / mDistance, 1.0f) : 1.0f; };
    mScale = mStartScale + (mEndScale - mStartScale) * progress();
    mTravelled += mSpeed * dt;
    const TVec2 next = GetCurveValue(mStart, mControl, mTarget, progress());
    if (mTravelled >= mDistance)
    {
        mSprite->mDrawSpec.mAlpha = 0.0f;
        fx::AskToGo(this);
    }
    mRotation += dt * mSpin;
    mPosition = next;
    mTrailTimer -= dt;
    if (mTrailTimer <= 0.0f)
    {
        mTrailTimer = mTrailPeriod;
        new cFxMoution(mImage, mPosition, mRotation, kTrailFade, kTrailShrink, "effect", 1.0f);
    }
    UpdateDrawspec();
}

void TVLStFxFlyImage::UpdateDrawspec()
{
    fx::Place(*mSprite, mPosition, mScale, mScale, mRotation);
}
