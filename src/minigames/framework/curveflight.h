// TVLMgCurveFlight: the path and clock of a picture flying from a start to a target on a
// quadratic curve bowed away from the straight way towards larger y (down the screen; sideways
// for a way straight up or down): the control point lies at the middle of the way, a third of
// its length off it along the way's direction turned a quarter turn, (-d.y, d.x) when d.x >= 0,
// else (d.y, -d.x). After a delay it moves at a constant speed along the way (800 units a second
// unless set), spins (10 radians a second unless set), scales linearly from its start to its end
// scale, and says when a trail copy is due. The flying-picture effects own one and draw their
// sprite, stars and trail from it.
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLMgCurveFlight
{
public:
    // What one step did.
    struct sStep
    {
        bool moved = false;   // past the delay: position, angle and scale changed
        bool arrived = false; // the way is done (at once for a way of no length)
        bool trail = false;   // a trail copy is due at the new position
    };

    TVLMgCurveFlight(const VT51::TVec2& start, const VT51::TVec2& target, float startScale, float endScale,
                     float delay, float trailPeriod);

    // One step of dt seconds of the game clock.
    sStep Advance(float dt);
    // One step that also shows the flying picture: the sprite is seen from the end of the delay
    // until it lands and placed where the flight is; a fading copy of the image (cFxMoution) is
    // left there whenever one is due.
    sStep Fly(float dt, VT51::TSprite& sprite, const VT51::str& image);
    // The sprite scaled, turned and moved to where the flight is.
    void Place(VT51::TSprite& sprite) const;

    // The unit direction turned towards the side the curve bows to.
    static VT51::TVec2 SideOf(const VT51::TVec2& direction);
    // (1 - t)^2 start + 2t(1 - t) control + t^2 target.
    static VT51::TVec2 GetCurveValue(const VT51::TVec2& start, const VT51::TVec2& control, const VT51::TVec2& target,
                                     float t);

    void SetSpeed(float unitsPerSecond) { mSpeed = unitsPerSecond; }
    void SetSpin(float radiansPerSecond) { mSpin = radiansPerSecond; }

    const VT51::TVec2& GetPosition() const { return mPosition; }
    const VT51::TVec2& GetControlPoint() const { return mControl; }
    float GetAngle() const { return mAngle; }
    float GetScale() const { return mScale; }
    bool IsStarted() const { return mStarted; }

private:
    VT51::TVec2 mPosition;
    float mAngle = 0.0f;
    float mScale;
    float mSpeed = 800.0f;
    float mSpin = 10.0f;
    float mLength = 0.0f;
    float mTravelled = 0.0f;
    VT51::TVec2 mStart;
    VT51::TVec2 mControl;
    VT51::TVec2 mTarget;
    float mStartScale;
    float mEndScale;
    float mDelay;
    bool mStarted = false;
    float mTrailTimer;
    float mTrailPeriod;
};
