#include "minigames/up_in_the_air/fxfallimage.h"

#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

constexpr int kImageLayer = 250;
constexpr int kShadowLayer = 99;
constexpr float kShadowAlpha = 0.2f;
const TVec2 kShadowOffset(30.0f, 50.0f);

} // namespace

TVLUaFxFallImage::TVLUaFxFallImage(const str& texture, const TVec2& from, const TVec2& to, float startSpeed,
                                   float acceleration)
    : mPosition(from), mSpeed(startSpeed), mAcceleration(acceleration), mEnd(to)
{
    fx::Enter(this);
    mImage = fx::OverlaySprite(kImageLayer, texture);
    mShadow = fx::OverlaySprite(kShadowLayer, "minigame_up_in_the_air/{world}/shadow");
    mShadow->mDrawSpec.mAlpha = kShadowAlpha;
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
    fx::Place(*mShadow, mPosition + kShadowOffset, 1.0f, 1.0f, 0.0f);
}
