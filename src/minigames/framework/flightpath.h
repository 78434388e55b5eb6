// TVLMgFlightPath: the way of a minigame's flying picture (flip the plate's and up in the air's
// flights to the set counter, the ticket and the dish): after an optional delay it goes from one
// point to another at a steady speed on a quadratic curve bowed to one side by a third of the
// way's length, spinning and scaling from a start to an end scale.
#pragma once

#include "ox/vectors.h"

class TVLMgFlightPath
{
public:
    TVLMgFlightPath(const VT51::TVec2& from, const VT51::TVec2& to, float speed, float startScale, float endScale,
                    float delay);

    // The delay runs first: false while it does. Then one step of tick seconds along the curve;
    // arrived reads true from the step that reaches the end (a way of length 0 at once).
    bool Advance(float tick);

    // (1 − t)² start + 2t(1 − t) control + t² target.
    static VT51::TVec2 GetCurveValue(const VT51::TVec2& start, const VT51::TVec2& control,
                                     const VT51::TVec2& target, float t);
    // The side the way bows to: the unit direction turned a quarter, (−d.y, d.x) when d.x ≥ 0,
    // else (d.y, −d.x).
    static VT51::TVec2 SideOf(const VT51::TVec2& direction);

    bool IsStarted() const { return mStarted; }
    // True once the delay is over and this was the first step after it.
    bool JustStarted() const { return mJustStarted; }
    bool Arrived() const { return mArrived; }
    const VT51::TVec2& GetPosition() const { return mPosition; }
    const VT51::TVec2& GetControlPoint() const { return mControl; }
    float GetScale() const { return mScale; }
    float GetAngle() const { return mAngle; }
    float GetLength() const { return mLength; }

private:
    VT51::TVec2 mPosition;
    float mAngle = 0.0f;
    float mScale;
    float mSpeed;
    float mSpin = 10.0f;
    float mLength = 0.0f;
    float mTravelled = 0.0f;
    VT51::TVec2 mDirection;
    VT51::TVec2 mStart;
    VT51::TVec2 mControl;
    VT51::TVec2 mTarget;
    float mStartScale;
    float mEndScale;
    float mDelay;
    bool mStarted = false;
    bool mJustStarted = false;
    bool mArrived = false;
};
