// TVLMgFlightMotion: how the minigames' flying pictures move (a finished set's dish, a bonus
// heart): they wait out a delay, then fly along a bowed path (TVLMgBowedPath) at a steady speed,
// growing or shrinking from a start scale to an end scale and spinning, and ask for a fading
// trail copy every trail period. A standing game clock (a step of 0) moves nothing, leaves no
// copy and lands nothing; a path without length lands at its first flying step. The owner draws
// the picture and decides what a landing counts.
#pragma once

#include "minigames/framework/bowedpath.h"
#include "ox/vectors.h"

class TVLMgFlightMotion
{
public:
    // What one step did.
    struct TStep
    {
        bool started = false; // the delay ran out in this step: the picture shows from now on
        bool moved = false;   // the picture moved (and the rest of the step was taken)
        bool landed = false;  // it reached the end in this step
        bool trail = false;   // a trail copy is due at the new position
    };

    TVLMgFlightMotion(const TVLMgBowedPath& path, float startScale, float endScale, float delay, float spin,
                      float trailPeriod);

    // One step of dt seconds; nothing once landed.
    TStep Step(float dt);
    void SetSpin(float spin) { mSpin = spin; }

    const VT51::TVec2& GetPosition() const { return mPosition; }
    float GetScale() const { return mScale; }
    float GetAngle() const { return mAngle; }
    bool IsStarted() const { return mStarted; }
    bool IsLanded() const { return mLanded; }
    const TVLMgBowedPath& GetPath() const { return mPath; }

private:
    TVLMgBowedPath mPath;
    VT51::TVec2 mPosition;
    float mScale;
    float mAngle = 0.0f;
    float mStartScale;
    float mEndScale;
    float mDelay;
    float mSpin;
    float mTrailTimer;
    float mTrailPeriod;
    bool mStarted = false;
    bool mLanded = false;
};
