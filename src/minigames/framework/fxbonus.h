// TVLMgFxBonus: a bonus picture that flies on a curve bowed towards the middle of the screen from
// where a bonus was earned to where it counts (flip the plate: a heart carrying earned seconds to
// the time bar), leaving fading copies behind, and on arrival takes its value off a number of the
// data container. It lives in its pool, TStorage<TVLMgFxBonus, 0>, which the level updates,
// empties of finished effects and destroys when play ends; it runs on the game clock.
#pragma once

#include "minigames/framework/bowedpath.h"
#include "minigames/framework/flightmotion.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLMgFxBonus
{
public:
    TVLMgFxBonus(const VT51::str& texture, const VT51::TVec2& start, const VT51::TVec2& end, float trailPeriod,
                 float startScale, float endScale, float delay);
    virtual ~TVLMgFxBonus();
    TVLMgFxBonus(const TVLMgFxBonus&) = delete;
    TVLMgFxBonus& operator=(const TVLMgFxBonus&) = delete;

    virtual void Update();

    // Set by the creator right after construction.
    void SetKey(const VT51::str& key) { mKey = key; }
    void SetValue(float value) { mValue = value; }
    void SetSpin(float spin) { mMotion.SetSpin(spin); }

    static VT51::TVec2 GetCurveValue(const VT51::TVec2& start, const VT51::TVec2& control, const VT51::TVec2& end,
                                     float t)
    {
        return TVLMgBowedPath::GetCurveValue(start, control, end, t);
    }

    const VT51::TSpritePtr& GetSprite() const { return mSprite; }
    const VT51::TVec2& GetPosition() const { return mMotion.GetPosition(); }
    const VT51::TVec2& GetControlPoint() const { return mMotion.GetPath().GetControl(); }
    bool IsStarted() const { return mMotion.IsStarted(); }

private:
    void UpdateDrawspec();
    // The bonus has come to its end: hidden, queued for removal, its value counted once.
    void Arrive();

    VT51::TSpritePtr mSprite;
    VT51::str mTexture;
    VT51::str mKey;
    float mValue = 0.0f;
    // At 800 pixels a second, bowed towards the middle of the screen; no spin unless set.
    TVLMgFlightMotion mMotion;
    bool mArrived = false;
};

// The data-container keys of a level's time bonus: the seconds still in flight to the time bar,
// where the heart starts and where it lands.
struct TMgTimeBonusKeys
{
    const VT51::str& inFlight;
    const VT51::str& beginX;
    const VT51::str& beginY;
    const VT51::str& endX;
    const VT51::str& endY;
};

// Sends seconds of time bonus to the time bar: they join the seconds in flight, and a heart with
// the texture flies from the start point to the landing point (as the keys hold them now), taking
// them off again when it lands, so the bar shows them from then on.
void SendTimeBonus(const VT51::str& heartTexture, float seconds, const TMgTimeBonusKeys& keys);
