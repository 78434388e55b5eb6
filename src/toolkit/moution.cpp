/*
 * Draws one still trail piece whose alpha and scale drop with game time until it asks for its own
 * deletion.
 */
#include "toolkit/moution.h"

#include "toolkit/fxsupport.h"

using namespace VT51;

TFxMoution::TFxMoution(const str& texture, const TVec2& position, float angle, float fadeRate, float shrinkRate,
                       const str& label, float scale)
    : mPosition(position), mAngle(angle), mScale(scale), mLabel(label), mFadeRate(fadeRate), mShrinkRate(shrinkRate)
{
    fx::Enter(this);
    mSprite = fx::OverlaySprite(1900, texture);
    mSprite->mDrawSpec.mBlendMode = 2;
    Place();
}

const str& TFxMoution::TrailLabel()
{
    static const str label("effect");
    return label;
}

TFxMoution::~TFxMoution()
{
    fx::ReleaseSprite(mSprite);
}

void TFxMoution::Place()
{
    mSprite->mDrawSpec.mAlpha = mAlpha;
    fx::Place(*mSprite, mPosition, mScale, mScale, mAngle);
}

void TFxMoution::Update()
{
    const float dt = fx::Step();
    // Alpha starts at 1, so a fade rate of 2 ends the piece after half a second.
    mAlpha -= dt * mFadeRate;
    mScale -= dt * mShrinkRate;
    if (mAlpha <= 0.0f)
    {
        // Clamped because Place still runs once more below.
        mAlpha = 0.0f;
        fx::AskToGo(this);
    }
    Place();
}
