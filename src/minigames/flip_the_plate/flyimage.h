// TVLFpFxFlyImage: a plate's picture flying to the set counter when its set completes: after an
// optional delay it flies on a quadratic curve bowed to one side of the straight way, spinning,
// leaving fading copies (cFxMoution) and two star effects (TVLMgFxStars) behind. It lives in its
// pool, TStorage<TVLFpFxFlyImage, 0>, which the level updates and empties; it runs on the game
// clock and leaves the pool once it has arrived.
#pragma once

#include "minigames/framework/flightpath.h"
#include "minigames/framework/flypicture.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLFpFxFlyImage
{
public:
    // Trail period in seconds, scales at the start and at the end, delay in seconds.
    TVLFpFxFlyImage(const VT51::str& image, const VT51::TVec2& start, const VT51::TVec2& target,
                    float trailPeriod, float startScale, float endScale, float delay);
    virtual ~TVLFpFxFlyImage();
    TVLFpFxFlyImage(const TVLFpFxFlyImage&) = delete;
    TVLFpFxFlyImage& operator=(const TVLFpFxFlyImage&) = delete;

    virtual void Update();

    // (1 − t)² start + 2t(1 − t) control + t² target.
    static VT51::TVec2 GetCurveValue(const VT51::TVec2& start, const VT51::TVec2& control,
                                     const VT51::TVec2& target, float t)
    {
        return TVLMgFlightPath::GetCurveValue(start, control, target, t);
    }
    // The side the path bows to: the unit direction turned a quarter, (−d.y, d.x) when d.x ≥ 0,
    // else (d.y, −d.x).
    static VT51::TVec2 SideOf(const VT51::TVec2& direction) { return TVLMgFlightPath::SideOf(direction); }

    const VT51::TSpritePtr& GetSprite() const { return mPicture.GetSprite(); }
    const VT51::TVec2& GetPosition() const { return mPicture.GetPath().GetPosition(); }
    const VT51::TVec2& GetControlPoint() const { return mPicture.GetPath().GetControlPoint(); }
    float GetScale() const { return mPicture.GetPath().GetScale(); }
    float GetAngle() const { return mPicture.GetPath().GetAngle(); }
    bool IsStarted() const { return mPicture.GetPath().IsStarted(); }
    TVLMgFxStars* GetStars(int index) const { return mPicture.GetStars(index); }

private:
    TVLMgFlyPicture mPicture;
};
