// TVLStFxFallImage: the picture of a product that a bad catch knocked off the plate, thrown with
// a velocity, falling under gravity, spinning and scaling, leaving fading copies (TFxMoution)
// behind. It lives in its pool, TStorage<TVLStFxFallImage, 0>, which the level updates and
// empties; it runs on the game clock and asks to leave the pool once it has fallen below the
// screen.
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLStFxFallImage
{
public:
    static constexpr int kLayer = 6000;
    // Units per second squared, downwards.
    static constexpr float kGravity = 2000.0f;
    // The effect ends when it falls to this y.
    static constexpr float kRemovalY = 1000.0f;

    // Velocity in units per second, spin in radians per second, scale speed in scale per
    // second, trail period in seconds.
    TVLStFxFallImage(const VT51::str& image, const VT51::TVec2& position, const VT51::TVec2& velocity, float spin,
                     float scaleSpeed, float trailPeriod);
    virtual ~TVLStFxFallImage();
    TVLStFxFallImage(const TVLStFxFallImage&) = delete;
    TVLStFxFallImage& operator=(const TVLStFxFallImage&) = delete;

    virtual void Update();

    const VT51::TSpritePtr& GetSprite() const { return mSprite; }
    const VT51::TVec2& GetPosition() const { return mPosition; }
    const VT51::TVec2& GetVelocity() const { return mVelocity; }
    float GetScale() const { return mScale; }
    float GetRotation() const { return mRotation; }

private:
    void UpdateDrawspec();

    VT51::TSpritePtr mSprite;
    VT51::str mImage;
    VT51::TVec2 mPosition;
    float mScale = 1.0f;
    float mRotation = 0.0f;
    VT51::TVec2 mVelocity;
    float mScaleSpeed;
    float mSpin;
    VT51::TVec2 mGravity{0.0f, kGravity};
    float mRemovalY = kRemovalY;
    float mTrailTimer;
    float mTrailPeriod;
};
