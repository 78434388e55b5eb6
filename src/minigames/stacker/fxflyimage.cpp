/*
 * Shows a collected picture on its way to the dish. The flight motion works out place, scale,
 * angle and the events of each step; Update turns those into alpha, sprite placement, trail copies
 * and the request to leave the pool.
 */
#include "minigames/stacker/fxflyimage.h"

#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"

using namespace VT51;

namespace {

constexpr float kSpeed = 800.0f; // units a second along the straight way
constexpr float kSpin = 10.0f;   // radians a second

} // namespace

TVLStFxFlyImage::TVLStFxFlyImage(const str& image, const TVec2& start, const TVec2& target, float trailPeriod,
                                 float startScale, float endScale, float delay)
    : mImage(image),
      mFlight(TVLMgBowedPath::OneSided(start, target, kSpeed), startScale, endScale, delay, kSpin, trailPeriod)
{
    fx::Enter(this);
    mSprite = fx::OverlaySprite(kLayer, image);
    mSprite->mDrawSpec.mAlpha = 0.0f;
    fx::Place(*mSprite, mFlight.GetPosition(), mFlight.GetScale(), mFlight.GetScale(), mFlight.GetAngle());
}

TVLStFxFlyImage::~TVLStFxFlyImage()
{
    fx::ReleaseSprite(mSprite);
}

void TVLStFxFlyImage::Update()
{
    const TVLMgFlightMotion::TStep step = mFlight.Step(fx::Step());
    if (step.started)
        mSprite->mDrawSpec.mAlpha = 1.0f;
    // The start is handled above this return, so a step that starts the flight without moving it
    // still shows the picture.
    if (!step.moved)
        return;
    if (step.landed)
    {
        // Hidden at once, because the object stays in its pool until the pool deletes it.
        mSprite->mDrawSpec.mAlpha = 0.0f;
        fx::AskToGo(this);
    }
    if (step.trail)
        new TFxMoution(mImage, mFlight.GetPosition(), mFlight.GetAngle(), 10.0f, 1.0f, TFxMoution::TrailLabel(), 1.0f);
    fx::Place(*mSprite, mFlight.GetPosition(), mFlight.GetScale(), mFlight.GetScale(), mFlight.GetAngle());
}
