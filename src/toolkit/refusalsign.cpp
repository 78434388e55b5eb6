// The heroines' refusal sign: a shaking, fading cross where a tap could not be carried out.
#include "toolkit/refusalsign.h"

#include <algorithm>
#include <cmath>

#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr float kTwoPi = 6.2831853f;
// The share of the showing time over which the sign fades out at its end.
constexpr float kFadeShare = 1.0f / 3.0f;

} // namespace

void TRefusalSign::Create()
{
    Release();
    mSprite = TSprite::Create(kLayer, fx::Texture(kPicture));
    if (TSpriteHolder* overlay = TSpriteHolder::GetInstance())
    {
        overlay->AddChild(mSprite);
        overlay->SetResort();
    }
    mSprite->SetVisible(false);
    mShown = 0.0f;
}

void TRefusalSign::Release()
{
    if (mSprite)
        fx::RemoveFromOverlay(mSprite);
    mSprite.reset();
}

void TRefusalSign::Show(const TVec2& centre)
{
    if (!mSprite)
        return;
    mCentre = centre;
    mShown = 0.0f;
    mSprite->mDrawSpec.mAlpha = 1.0f;
    mSprite->SetVisible(true);
    Place();
    fx::PlaySound(kSound);
}

void TRefusalSign::Update(float dt)
{
    if (!IsVisible())
        return;
    mShown += dt;
    if (mShown >= kShowTime)
    {
        mSprite->SetVisible(false);
        return;
    }
    const float fadeStart = kShowTime * (1.0f - kFadeShare);
    mSprite->mDrawSpec.mAlpha =
        mShown <= fadeStart ? 1.0f : std::max(0.0f, (kShowTime - mShown) / (kShowTime - fadeStart));
    Place();
}

void TRefusalSign::Place()
{
    // The swing narrows as the sign goes.
    const float width = kShakeWidth * (1.0f - mShown / kShowTime);
    const float swing = width * std::sin(kTwoPi * kShakesPerSecond * mShown);
    fx::SetTranslation(*mSprite, TVec2(mCentre.x + swing, mCentre.y));
}
