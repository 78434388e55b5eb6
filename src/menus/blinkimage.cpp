/*
 * Draws the image's texture through a sprite whose alpha swings between two limits.
 * PostChildrenInit makes the sprite and starts the animation, each OnTaskAnimate hands the game
 * timer's tick to Advance, and Draw uses the alpha set there.
 */
#include "menus/blinkimage.h"

#include "menus/pass2d.h"
#include "ox/drawspec.h"
#include "ox/effect.h"
#include "ox/windowstyle.h"
#include "shell/utils.h"

using namespace VT51;

TBlinkImage::TBlinkImage() : TImage(true) {}

TBlinkImage::~TBlinkImage()
{
    mBlinkSprite.reset();
}

void TBlinkImage::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    mBlinkSprite = TSprite::Create(0, GetTexture());
    TDrawSpec& spec = mBlinkSprite->mDrawSpec;
    spec.mBlendMode = TEffect::kBlendAdditiveAlpha;
    // The texture covers the window from its top-left corner.
    spec.mCenter = TVec2(0.0f, 0.0f);
    spec.mFlags |= TDrawSpec::kCenterGiven;
    mMinAlpha = float(style.GetNumber("min_alpha", 0.5));
    mMaxAlpha = float(style.GetNumber("max_alpha", 1.0));
    mInterval.minimum = float(style.GetNumber("min_time", 2.0));
    mInterval.maximum = float(style.GetNumber("max_time", 5.0));
    mInterval.Reset();
    // Equals what Advance computes for a fall at progress 0, so the first step makes no jump.
    spec.mAlpha = mMaxAlpha;
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
}

bool TBlinkImage::OnTaskAnimate()
{
    TUtils* utils = TUtils::GetInstance();
    Advance(utils ? utils->GetTimer(TUtils::kGameClock).GetTickTime() : 0.0f);
    return true;
}

void TBlinkImage::Advance(float seconds)
{
    mInterval.Advance(seconds);
    if (mInterval.Elapsed())
    {
        // The direction turns as the interval restarts: a fall ends near f = 0, where the rise
        // begins.
        mInterval.Reset();
        mRising = !mRising;
    }
    const float progress = mInterval.GetProgress();
    // With alphas 0.5 and 1.0, a quarter into a fall f is 0.75 and the alpha 0.875.
    const float f = mRising ? progress : 1.0f - progress;
    if (mBlinkSprite)
        mBlinkSprite->mDrawSpec.mAlpha = mMinAlpha + f * (mMaxAlpha - mMinAlpha);
}

void TBlinkImage::Draw()
{
    T2dPass pass;
    if (pass && mBlinkSprite)
        mBlinkSprite->Draw(TDrawSpec(), -1);
}
