/*
 * Shows a flying picture with two star effects that follow it. TVLMgFlightMotion decides when it
 * appears, moves, lands and drops a trail copy; Update turns those answers into sprite changes.
 * The destructor releases the sprite and stops the stars still alive.
 */
#include "minigames/framework/flypicture.h"

#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"

using namespace VT51;

namespace {

constexpr int kStarsLayer = 251;
constexpr float kSpeed = 800.0f; // pixels a second along the straight way
constexpr float kSpin = 10.0f;   // radians a second
const char* const kStarScripts[2] = {"fx/mg_star_1.lua", "fx/mg_star_2.lua"};

} // namespace

TVLMgFlyPicture::TVLMgFlyPicture(const str& texture, const TVec2& from, const TVec2& to, float trailPeriod,
                                 float startScale, float endScale, float delay, int pictureLayer)
    : mTexture(texture),
      mFlight(TVLMgBowedPath::OneSided(from, to, kSpeed), startScale, endScale, delay, kSpin, trailPeriod)
{
    mSprite = fx::OverlaySprite(pictureLayer, texture);
    // Hidden through the delay; the stars are made at once and wait at the start point.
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
    const TVLMgFlightMotion::TStep step = mFlight.Step(tick);
    // Handled before the moved test, because a zero tick can report started without moved, and
    // started comes only once.
    if (step.started)
        mSprite->mDrawSpec.mAlpha = 1.0f;
    if (!step.moved)
        return false;
    if (step.landed)
        mSprite->mDrawSpec.mAlpha = 0.0f;
    if (step.trail)
        new TFxMoution(mTexture, mFlight.GetPosition(), mFlight.GetAngle(), 10.0f, 1.0f, TFxMoution::TrailLabel(),
                       1.0f);
    UpdateDrawspec();
    // True for the landing step alone, since the motion reports nothing afterwards.
    return step.landed;
}

void TVLMgFlyPicture::UpdateDrawspec()
{
    fx::Place(*mSprite, mFlight.GetPosition(), mFlight.GetScale(), mFlight.GetScale(), mFlight.GetAngle());
    for (TVLMgFxStars::THandle& stars : mStars)
        if (TVLMgFxStars* live = stars.get())
            live->SetPosition(mFlight.GetPosition());
}
