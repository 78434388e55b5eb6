// TVLUaFxFlyImage: a ticket product's picture flying to the dish picture when a set is complete
// (800 pixels a second, bowed, spinning), leaving fading copies (TFxMoution) and two star
// effects (TVLMgFxStars) behind. The status panel creates it; it lives in its pool,
// TStorage<TVLUaFxFlyImage, 0>, which the level updates, empties and waits for; it runs on the
// game clock.
#pragma once

#include "minigames/framework/flypicture.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLUaFxFlyImage
{
public:
    // Trail period in seconds, scales at the start and at the end, delay in seconds.
    TVLUaFxFlyImage(const VT51::str& texture, const VT51::TVec2& from, const VT51::TVec2& to, float trailPeriod,
                    float startScale, float endScale, float delay);
    virtual ~TVLUaFxFlyImage();
    TVLUaFxFlyImage(const TVLUaFxFlyImage&) = delete;
    TVLUaFxFlyImage& operator=(const TVLUaFxFlyImage&) = delete;

    virtual void Update();

    const TVLMgFlightMotion& GetFlight() const { return mPicture.GetFlight(); }
    const VT51::TSpritePtr& GetSprite() const { return mPicture.GetSprite(); }
    TVLMgFxStars* GetStars(int index) const { return mPicture.GetStars(index); }

private:
    TVLMgFlyPicture mPicture;
};
