/*
 * Wraps a TVLMgFlyPicture as a pool member: the picture does the flying, and this class asks to be
 * removed once its update returns true.
 */
#include "minigames/up_in_the_air/fxflyimage.h"

#include "toolkit/fxsupport.h"

using namespace VT51;

TVLUaFxFlyImage::TVLUaFxFlyImage(const str& texture, const TVec2& from, const TVec2& to, float trailPeriod,
                                 float startScale, float endScale, float delay)
    : mPicture(texture, from, to, trailPeriod, startScale, endScale, delay)
{
    fx::Enter(this);
}

TVLUaFxFlyImage::~TVLUaFxFlyImage() = default;

void TVLUaFxFlyImage::Update()
{
    if (mPicture.Update(fx::Step()))
        fx::AskToGo(this);
}
