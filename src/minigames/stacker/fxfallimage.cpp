/*
 * Advances a thrown picture by one game step per Update: position, velocity, scale and rotation
 * move on, the sprite is placed from them, and a fading copy is dropped whenever the trail timer
 * runs out.
 */
#include "minigames/stacker/fxfallimage.h"

#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"

using namespace VT51;

namespace {

// Trail copies: alpha and scale lost per second.
constexpr float kTrailFade = 10.0f;
constexpr float kTrailShrink = 1.0f;

} // namespace

TVLStFxFallImage::TVLStFxFallImage(const str& image, const TVec2& position, const TVec2& velocity, float spin,
                                   float scaleSpeed, float trailPeriod)
    : mImage(image), mPosition(position), mVelocity(velocity), mScaleSpeed(scaleSpeed), mSpin(spin),
      mTrailTimer(trailPeriod), mTrailPeriod(trailPeriod)
{
    fx::Enter(this);
    mSprite = fx::OverlaySprite(kLayer, image);
    UpdateDrawspec();
}

TVLStFxFallImage::~TVLStFxFallImage()
{
    fx::ReleaseSprite(mSprite);
}

void TVLStFxFallImage::Update()
{
    const float dt = fx::Step();
    mPosition += mVelocity * dt;
    // Gravity acts after the move, so a step travels at the speed it began with; a step of 0.01 s
    // adds 20 units per second.
    mVelocity += mGravity * dt;
    mScale += dt * mScaleSpeed;
    mRotation += dt * mSpin;
    UpdateDrawspec();
    if (mPosition.y >= mRemovalY)
        fx::AskToGo(this);
    mTrailTimer -= dt;
    if (mTrailTimer <= 0.0f)
    {
        // The timer restarts at the full period, so one step leaves at most one copy.
        mTrailTimer = mTrailPeriod;
        new TFxMoution(mImage, mPosition, mRotation, kTrailFade, kTrailShrink, TFxMoution::TrailLabel(), 1.0f);
    }
}

void TVLStFxFallImage::UpdateDrawspec()
{
    fx::Place(*mSprite, mPosition, mScale, mScale, mRotation);
}
