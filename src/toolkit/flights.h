// Flights: an image (TFxFlyImage, a star flying to the apprentice's timer) or a plate
// (TFxFlyPlate, taken from a table) that flies from one point to another after a delay, spinning,
// with a sound at the start and at the end, and calls back with its identifier when the pool
// deletes it (arrived, or cut short by the scene's DestroyAll). The image bows towards the screen
// centre and leaves a trail; the plate goes up in a high arc, slowing while it rises and
// speeding up while it falls.
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

using TFlightCallback = void (*)(int);

// What both flights share; the path and the speed rule are theirs.
class TFxFlight
{
public:
    virtual ~TFxFlight();
    TFxFlight(const TFxFlight&) = delete;
    TFxFlight& operator=(const TFxFlight&) = delete;

    const VT51::TSpritePtr& GetSprite() const { return mSprite; }
    const VT51::TVec2& GetPosition() const { return mPosition; }
    float GetSpeed() const { return mSpeed; }
    bool IsStarted() const { return mStarted; }

protected:
    TFxFlight(const VT51::str& texture, const VT51::TVec2& start, const VT51::TVec2& end, const VT51::str& startSound,
              const VT51::str& endSound, TFlightCallback callback, unsigned identifier, float delay, float speed,
              float trailInterval);

    // One frame; answers true when the flight has arrived.
    bool Advance();
    // The point at t (0 start .. 1 end).
    virtual VT51::TVec2 PathPoint(float t) const = 0;
    // After each move, from the old to the new height.
    virtual void AfterMove(float, float, float) {}

    VT51::TVec2 mStart;
    VT51::TVec2 mEnd;
    float mDistance = 0.0f;
    float mSpeed;

private:
    TFlightCallback mCallback;
    VT51::TSpritePtr mSprite;
    VT51::str mTexture;
    VT51::TVec2 mPosition;
    float mAngle = 0.0f;
    float mSpin = 12.0f;
    float mTrailInterval;
    float mTrailCountdown;
    float mTravelled = 0.0f;
    VT51::TVec2 mDirection;
    VT51::str mStartSound;
    VT51::str mEndSound;
    unsigned mIdentifier;
    float mDelay;
    bool mStarted = false;
};

class TFxFlyImage : public TFxFlight
{
public:
    TFxFlyImage(const VT51::str& texture, const VT51::TVec2& start, const VT51::TVec2& end, const VT51::str& startSound,
                const VT51::str& endSound, TFlightCallback callback, unsigned identifier, float delay);
    void Update();

private:
    VT51::TVec2 PathPoint(float t) const override;

    VT51::TVec2 mControl;
};

class TFxFlyPlate : public TFxFlight
{
public:
    // Slower than this a short flight would stall before it arrives.
    static constexpr float kMinSpeed = 100.0f;

    TFxFlyPlate(const VT51::str& texture, const VT51::TVec2& start, const VT51::TVec2& end, const VT51::str& startSound,
                const VT51::str& endSound, TFlightCallback callback, unsigned identifier, float delay);
    void Update();

private:
    VT51::TVec2 PathPoint(float t) const override;
    void AfterMove(float oldY, float newY, float dt) override;

    VT51::TVec2 mControl1;
    VT51::TVec2 mControl2;
    VT51::TVec2 mSpeedChange; // x while rising, y while falling
};
