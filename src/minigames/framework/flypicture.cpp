#include "minigames/framework/flypicture.h"

#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"

using namespace VT51;

namespace {

constexpr int kImageLayer = 250;
constexpr int kStarsLayer = 251;
constexpr float kSpeed = 800.0f;
const char* const kStarScripts[2] = {"fx/mg_star_1.lua", "fx/mg_star_2.lua"};

} // namespace

TVLMgFlyPicture::TVLMgFlyPicture(const str& texture, const TVec2& from, const TVec2& to, float trailPeriod,
                                 float startScale, float endScale, float delay)
    : mTexture(texture), mPath(from, to, kSpeed, startScale, endScale, delay), mTrailTimer(trailPeriod),
      mTrailPeriod(trailPeriod)
{
    mSprite = fx::OverlaySprite(kImageLayer, texture);
    mSprite->mDrawSpec.mAlpha = 0.0f;
    for (int i = 0; i < 2; ++i)
        mStars[i] = TVLMgFxStars::THandle(new TVLMgFxStars(kStarScripts[i], kStarsLayer));
    UpdateDrawspec();
}

TVLMgFlyPicture::~TVLMgFlyPicture()
{
    fx::ReleaseSprite(mSprite);
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->Stop();
}

bool TVLMgFlyPicture::Update(float tick)
{
    if (!mPath.Advance(tick))
        return false;
    if (mPath.JustStarted())
        mSprite->mDrawSpec.mAlpha = 1.0f;
    if (mPath.Arrived())
        mSprite->mDrawSpec.mAlpha = 0.0f;
    mTrailTimer -= tick;
    if (mTrailTimer <= 0.0f)
    {
        mTrailTimer = mTrailPeriod;
        new cFxMoution(mTexture, mPath.GetPosition(), mPath.GetAngle(), 10.0f, 1.0f, "effect", 1.0f);
    }
    UpdateDrawspec();
    return mPath.Arrived();
}

void TVLMgFlyPicture::UpdateDrawspec()
{
    fx::Place(*mSprite, mPath.GetPosition(), mPath.GetScale(), mPath.GetScale(), mPath.GetAngle());
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->SetPosition(mPath.GetPosition());
}
