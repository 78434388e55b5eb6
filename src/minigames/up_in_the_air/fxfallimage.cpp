/*
 * Moves a picture and its shadow in a straight line to an end point, gaining speed on the way.
 * Each Update changes the position first and then redraws both sprites from it; after arrival it
 * does nothing more.
 */
#include "minigames/up_in_the_air/fxfallimage.h"

#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

constexpr int kFallImageLayer = 250;
constexpr int kFallShadowLayer = 99;
constexpr float kFallShadowAlpha = 0.2f;
const TVec2 kFallShadowOffset(30.0f, 50.0f);

} // namespace

TVLUaFxFallImage::TVLUaFxFallImage(const str& texture, const TVec2& from, const TVec2& to, float startSpeed,
                                   float acceleration)
    : mPosition(from), mSpeed(startSpeed), mAcceleration(acceleration), mEnd(to)
{
    fx::Enter(this);
    mImage = fx::OverlaySprite(kFallImageLayer, texture);
    mShadow = fx::OverlaySprite(kFallShadowLayer, "minigame_up_in_the_air/{world}/shadow");
    mShadow->mDrawSpec.mAlpha = kFallShadowAlpha;
    UpdateDrawspec();
}

TVLUaFxFallImage::~TVLUaFxFallImage()
{
    fx::ReleaseSprite(mImage);
    fx::ReleaseSprite(mShadow);
}

void TVLUaFxFallImage::Update()
{
    if (mArrived)
        return;
    const float tick = fx::Step();
    mSpeed += mAcceleration * tick;
    TVec2 way = mEnd - mPosition;
    const float step = mSpeed * tick;
    // When the rest of the way is no longer than this step, the picture lands exactly on the end
    // point instead of passing it. At speed 100, acceleration 1000 and a tick of 0.1 the speed
    // becomes 200 and the step 20, so a rest of 15 ends here.
    if (way.Length() <= step)
    {
        mPosition = mEnd;
        mArrived = true;
        fx::AskToGo(this);
    }
    else
    {
        way.Normalize();
        mPosition = mPosition + way * step;
    }
    UpdateDrawspec();
}

void TVLUaFxFallImage::UpdateDrawspec()
{
    fx::Place(*mImage, mPosition, 1.0f, 1.0f, 0.0f);
    fx::Place(*mShadow, mPosition + kFallShadowOffset, 1.0f, 1.0f, 0.0f);
}
