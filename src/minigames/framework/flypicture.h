// TVLMgFlyPicture: what a minigame's flying picture to its set counter or dish shows: the picture
// (layer 250 unless given) on its flight path at 800 pixels a second, fading copies of it (TFxMoution) left
// behind at the trail period, and two star effects (TVLMgFxStars, layer 251) following it. The
// effect classes that own one (each in its own pool) advance it once a frame on the game clock.
#pragma once

#include "minigames/framework/flightmotion.h"
#include "minigames/framework/fxstars.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLMgFlyPicture
{
public:
    static constexpr int kPictureLayer = 250;

    // Trail period in seconds, scales at the start and at the end, delay in seconds.
    TVLMgFlyPicture(const VT51::str& texture, const VT51::TVec2& from, const VT51::TVec2& to, float trailPeriod,
                    float startScale, float endScale, float delay, int pictureLayer = kPictureLayer);
    ~TVLMgFlyPicture();
    TVLMgFlyPicture(const TVLMgFlyPicture&) = delete;
    TVLMgFlyPicture& operator=(const TVLMgFlyPicture&) = delete;

    // One frame of tick seconds; true in the frame the picture arrives (hidden from then on).
    bool Update(float tick);

    const TVLMgFlightMotion& GetFlight() const { return mFlight; }
    const VT51::TSpritePtr& GetSprite() const { return mSprite; }
    TVLMgFxStars* GetStars(int index) const { return mStars[index].get(); }

private:
    void UpdateDrawspec();

    VT51::TSpritePtr mSprite;
    VT51::str mTexture;
    TVLMgFlightMotion mFlight;
    // The stars belong to their own pool, which deletes them once they have run out; the weak
    // handles read empty from then on.
    TVLMgFxStars::THandle mStars[2];
};
