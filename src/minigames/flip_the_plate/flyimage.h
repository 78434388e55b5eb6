// TVLFpFxFlyImage: a plate's picture flying to the set counter when its set completes: after an
// optional delay it flies on a quadratic curve bowed to one side of the straight way, spinning,
// leaving fading copies (TFxMoution) and two star effects (TVLMgFxStars) behind. It lives in its
// pool, TStorage<TVLFpFxFlyImage, 0>, which the level updates and empties; it runs on the game
// clock and leaves the pool once it has arrived.
#pragma once

#include "minigames/framework/bowedpath.h"
#include "minigames/framework/flypicture.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLFpFxFlyImage
{
public:
    // Trail period in seconds, scales at the start and at the end, delay in seconds.
    TVLFpFxFlyImage(const VT51::str& image, const VT51::TVec2& start, const VT51::TVec2& target, float trailPeriod,
                    float startScale, float endScale, float delay);
    virtual ~TVLFpFxFlyImage();
    TVLFpFxFlyImage(const TVLFpFxFlyImage&) = delete;
    TVLFpFxFlyImage& operator=(const TVLFpFxFlyImage&) = delete;

    virtual void Update();

    // (1 − t)² start + 2t(1 − t) control + t² target.
    static VT51::TVec2 GetCurveValue(const VT51::TVec2& start, const VT51::TVec2& control, const VT51::TVec2& target,
                                     float t)
    {
        return TVLMgBowedPath::GetCurveValue(start, control, target, t);
    }

    const VT51::TSpritePtr& GetSprite() const { return mPicture.GetSprite(); }
    const VT51::TVec2& GetPosition() const { return mPicture.GetFlight().GetPosition(); }
    const VT51::TVec2& GetControlPoint() const { return mPicture.GetFlight().GetPath().GetControl(); }
    float GetScale() const { return mPicture.GetFlight().GetScale(); }
    float GetAngle() const { return mPicture.GetFlight().GetAngle(); }
    bool IsStarted() const { return mPicture.GetFlight().IsStarted(); }
    TVLMgFxStars* GetStars(int index) const { return mPicture.GetStars(index); }

private:
    // At 800 pixels a second, spinning 10 radians a second, bowed by the one-sided rule, with its
    // trail and two stars.
    TVLMgFlyPicture mPicture;
};
