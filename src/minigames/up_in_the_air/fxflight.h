// What the up-in-the-air collect and dish flights share: after an optional delay a picture flies
// from one point to another at a steady speed on a quadratic curve bowed to one side by a third
// of the way's length, spinning and scaling from a start to an end scale.
#pragma once

#include "ox/vectors.h"

class TVLUaFlightPath
{
public:
    TVLUaFlightPath(const VT51::TVec2& from, const VT51::TVec2& to, float speed, float startScale, float endScale,
                    float delay);

    // The delay runs first: false while it does. Then one step of tick seconds along the curve;
    // arrived reads true from the step that reaches the end (a way of length 0 at once).
    bool Advance(float tick);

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
