// TVLHogFxFlyImage: a finished dish flying from the status panel's progress picture to its
// reward picture: after an optional delay it flies at 800 pixels a second on a quadratic curve
// bowed a third of its length to one side of the straight way (a horizontal flight always
// towards larger y), spinning, leaving fading copies (TFxMoution) and two star effects
// (TVLMgFxStars) behind. On landing it adds 1 to "hog_mg_dish_collected". It lives in its pool,
// TStorage<TVLHogFxFlyImage, 0>, which the level updates and empties; it runs on the game clock.
#pragma once

#include "minigames/framework/bowedpath.h"
#include "minigames/framework/flypicture.h"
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

    const VT51::TSpritePtr& GetSprite() const { return mPicture.GetSprite(); }
    const VT51::TVec2& GetPosition() const { return mPicture.GetFlight().GetPosition(); }
    const VT51::TVec2& GetControlPoint() const { return mPicture.GetFlight().GetPath().GetControl(); }
    float GetScale() const { return mPicture.GetFlight().GetScale(); }
    float GetRotation() const { return mPicture.GetFlight().GetAngle(); }
    bool IsStarted() const { return mPicture.GetFlight().IsStarted(); }
    TVLMgFxStars* GetStars(int index) const { return mPicture.GetStars(index); }

private:
    // At 800 pixels a second, spinning 10 radians a second, bowed by the one-sided rule, with its
    // trail and two stars, above the status panel's pictures.
    TVLMgFlyPicture mPicture;
};
