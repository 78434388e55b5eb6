// TVLStFxFlyImage: the picture of a collected product flying to the dish when its set completes:
// invisible for its delay, then on a quadratic curve bowed towards larger y at 800 units per
// second, spinning at 10 radians per second, scaling linearly from its start to its end scale and
// leaving fading copies (cFxMoution) behind. It lives in its pool, TStorage<TVLStFxFlyImage, 0>,
// which the level updates and empties and whose emptiness tells the status panel that every
// picture of a set has landed; it runs on the game clock.
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLStFxFlyImage
{
public:
    static constexpr int kLayer = 6000;
    static constexpr float kSpeed = 800.0f;
    static constexpr float kSpin = 10.0f;

    // Trail period and delay in seconds.
    TVLStFxFlyImage(const VT51::str& image, const VT51::TVec2& start, const VT51::TVec2& target, float trailPeriod,
                    float startScale, float endScale, float delay);
    virtual ~TVLStFxFlyImage();
    TVLStFxFlyImage(const TVLStFxFlyImage&) = delete;
    TVLStFxFlyImage& operator=(const TVLStFxFlyImage&) = delete;

    virtual void Update();

    // (1 - t)^2 a + 2t(1 - t) b + t^2 c.
    static VT51::TVec2 GetCurveValue(const VT51::TVec2& a, const VT51::TVec2& b, const VT51::TVec2& c, float t);

    const VT51::TSpritePtr& GetSprite() const { return mSprite; }
    const VT51::TVec2& GetPosition() const { return mPosition; }
    const VT51::TVec2& GetControlPoint() const { return mControl; }
    float GetRotation() const { return mRotation; }
    float GetScale() const { return mScale; }
    bool IsStarted() const { return mStarted; }

private:
    void UpdateDrawspec();

    VT51::TSpritePtr mSprite;
    VT51::str mImage;
    VT51::TVec2 mPosition;
    float mRotation = 0.0f;
    float mScale;
    float mSpeed = kSpeed;
    float mSpin = kSpin;
    float mDistance = 0.0f;
    float mTravelled = 0.0f;
    VT51::TVec2 mDirection;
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
