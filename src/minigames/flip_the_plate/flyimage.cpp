/*
 * Runs a TVLMgFlyPicture as a pooled effect: construction enters the pool, Update advances the
 * picture by fx::Step(), and a true answer asks to leave.
 */
#include "minigames/flip_the_plate/flyimage.h"

#include "toolkit/fxsupport.h"
#include "toolkit/storage.h"

using namespace VT51;

TVLFpFxFlyImage::TVLFpFxFlyImage(const str& image, const TVec2& start, const TVec2& target, float trailPeriod,
                                 float startScale, float endScale, float delay)
    : mPicture(image, start, target, trailPeriod, startScale, endScale, delay)
{
    fx::Enter(this);
}

TVLFpFxFlyImage::~TVLFpFxFlyImage() = default;

void TVLFpFxFlyImage::Update()
{
    if (mPicture.Update(fx::Step()))
        fx::AskToGo(this);
}
