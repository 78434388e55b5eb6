// TVLStFxFlyImage: the picture of a collected product flying to the dish when its set completes:
// invisible for its delay, then on a quadratic curve bowed towards larger y at 800 units per
// second, spinning at 10 radians per second, scaling linearly from its start to its end scale and
// leaving fading copies (TFxMoution) behind. It lives in its pool, TStorage<TVLStFxFlyImage, 0>,
// which the level updates and empties and whose emptiness tells the status panel that every
// picture of a set has landed; it runs on the game clock.
#pragma once

#include "minigames/framework/flightmotion.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLStFxFlyImage
{
public:
    static constexpr int kLayer = 6000;

    // Trail period and delay in seconds.
    TVLStFxFlyImage(const VT51::str& image, const VT51::TVec2& start, const VT51::TVec2& target, float trailPeriod,
                    float startScale, float endScale, float delay);
    virtual ~TVLStFxFlyImage();
    TVLStFxFlyImage(const TVLStFxFlyImage&) = delete;
    TVLStFxFlyImage& operator=(const TVLStFxFlyImage&) = delete;

    virtual void Update();

    // (1 - t)^2 a + 2t(1 - t) b + t^2 c.
    static VT51::TVec2 GetCurveValue(const VT51::TVec2& a, const VT51::TVec2& b, const VT51::TVec2& c, float t)
    {
        return TVLMgBowedPath::GetCurveValue(a, b, c, t);
    }

    const VT51::TSpritePtr& GetSprite() const { return mSprite; }
    const VT51::TVec2& GetPosition() const { return mFlight.GetPosition(); }
    const VT51::TVec2& GetControlPoint() const { return mFlight.GetPath().GetControl(); }
    float GetRotation() const { return mFlight.GetAngle(); }
    float GetScale() const { return mFlight.GetScale(); }
    bool IsStarted() const { return mFlight.IsStarted(); }

private:
    VT51::TSpritePtr mSprite;
    VT51::str mImage;
    TVLMgFlightMotion mFlight;
};
