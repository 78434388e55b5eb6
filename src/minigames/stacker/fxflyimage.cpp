#include "minigames/stacker/fxflyimage.h"

#include "toolkit/fxsupport.h"

using namespace VT51;

TVLStFxFlyImage::TVLStFxFlyImage(const str& image, const TVec2& start, const TVec2& target, float trailPeriod,
                                 float startScale, float endScale, float delay)
    : mImage(image), mFlight(start, target, startScale, endScale, delay, trailPeriod)
{
    fx::Enter(this);
    mSprite = fx::OverlaySprite(kLayer, image);
    mSprite->mDrawSpec.mAlpha = 0.0f;
    mFlight.Place(*mSprite);
}

TVLStFxFlyImage::~TVLStFxFlyImage()
{
    fx::ReleaseSprite(mSprite);
}

void TVLStFxFlyImage::Update()
{
    if (mFlight.Fly(fx::Step(), *mSprite, mImage).arrived)
        fx::AskToGo(this);
}
