// TVLHogFxFlyImage: a finished dish flying from the status panel's progress picture to its
// reward picture: after an optional delay it flies at 800 pixels a second on a quadratic curve
// bowed a third of its length to one side of the straight way (a horizontal flight always
// towards larger y), spinning, leaving fading copies (cFxMoution) and two star effects
// (TVLMgFxStars) behind. On landing it adds 1 to "hog_mg_dish_collected". It lives in its pool,
// TStorage<TVLHogFxFlyImage, 0>, which the level updates and empties; it runs on the game clock.
#pragma once

#include "minigames/framework/bowedpath.h"
#include "minigames/framework/flightmotion.h"
#include "minigames/framework/fxstars.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLHogFxFlyImage
{
public:
    // Trail period in seconds, scales at the start and at the end, delay in seconds.
    TVLHogFxFlyImage(const VT51::str& picture, const VT51::TVec2& start, const VT51::TVec2& end, float trailPeriod,
                     float startScale, float endScale, float delay);
    virtual ~TVLHogFxFlyImage();
    TVLHogFxFlyImage(const TVLHogFxFlyImage&) = delete;
    TVLHogFxFlyImage& operator=(const TVLHogFxFlyImage&) = delete;

    virtual void Update();

    // (1 − t)² p0 + 2t(1 − t) p1 + t² p2.
    static VT51::TVec2 GetCurveValue(const VT51::TVec2& p0, const VT51::TVec2& p1, const VT51::TVec2& p2, float t)
    {
        return TVLMgBowedPath::GetCurveValue(p0, p1, p2, t);
    }
    void UpdateDrawspec();

    const VT51::TSpritePtr& GetSprite() const { return mSprite; }
    const VT51::TVec2& GetPosition() const { return mMotion.GetPosition(); }
    const VT51::TVec2& GetControlPoint() const { return mMotion.GetPath().GetControl(); }
    float GetScale() const { return mMotion.GetScale(); }
    float GetRotation() const { return mMotion.GetAngle(); }
    bool IsStarted() const { return mMotion.IsStarted(); }
    TVLMgFxStars* GetStars(int index) const { return mStars[index].get(); }

private:
    VT51::TSpritePtr mSprite;
    VT51::str mPicture;
    // At 800 pixels a second, spinning 10 radians a second, bowed by the one-sided rule.
    TVLMgFlightMotion mMotion;
    TVLMgFxStars::THandle mStars[2];
};
