#include "minigames/up_in_the_air/fxflyimage.h"

#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr int kImageLayer = 250;
constexpr int kStarsLayer = 251;
constexpr float kSpeed = 800.0f;
const char* const kStarScripts[2] = {"fx/mg_star_1.lua", "fx/mg_star_2.lua"};

} // namespace

TVLUaFxFlyImage::TVLUaFxFlyImage(const str& texture, const TVec2& from, const TVec2& to, float trailPeriod,
                                 float startScale, float endScale, float delay)
    : mTexture(texture), mPath(from, to, kSpeed, startScale, endScale, delay), mTrailTimer(trailPeriod),
      mTrailPeriod(trailPeriod)
{
    fx::Enter(this);
    mImage = fx::OverlaySprite(kImageLayer, texture);
    mImage->mDrawSpec.mAlpha = 0.0f;
    for (int i = 0; i < 2; ++i)
        mStars[i] = TVLMgFxStars::THandle(new TVLMgFxStars(kStarScripts[i], kStarsLayer));
    UpdateDrawspec();
}

TVLUaFxFlyImage::~TVLUaFxFlyImage()
{
    fx::ReleaseSprite(mImage);
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->Stop();
}

void TVLUaFxFlyImage::Update()
{
    if (mPath.Arrived())
        return;
    const float tick = fx::Step();
    if (!mPath.Advance(tick))
        return;
    if (mPath.JustStarted())
        mImage->mDrawSpec.mAlpha = 1.0f;
    if (mPath.Arrived())
    {
        mImage->mDrawSpec.mAlpha = 0.0f;
        fx::AskToGo(this);
    }
    mTrailTimer -= tick;
    if (mTrailTimer <= 0.0f)
    {
        mTrailTimer = mTrailPeriod;
        new cFxMoution(mTexture, mPath.GetPosition(), mPath.GetAngle(), 10.0f, 1.0f, "effect", 1.0f);
    }
    UpdateDrawspec();
}

void TVLUaFxFlyImage::UpdateDrawspec()
{
    fx::Place(*mImage, mPath.GetPosition(), mPath.GetScale(), mPath.GetScale(), mPath.GetAngle());
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->SetPosition(mPath.GetPosition());
}
