// TVLUaFxFallImage: a picture, with its shadow, dropping from a ticket slot: it speeds up by its
// acceleration toward its end point and goes on arrival. It lives in its pool,
// TStorage<TVLUaFxFallImage, 0>, which the level updates, empties and waits for; it runs on the
// game clock.
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLUaFxFallImage
{
public:
    // Speeds in pixels a second, the acceleration in pixels a second squared.
    TVLUaFxFallImage(const VT51::str& texture, const VT51::TVec2& from, const VT51::TVec2& to, float startSpeed,
                     float acceleration);
    virtual ~TVLUaFxFallImage();
    TVLUaFxFallImage(const TVLUaFxFallImage&) = delete;
    TVLUaFxFallImage& operator=(const TVLUaFxFallImage&) = delete;

    virtual void Update();

    const VT51::TVec2& GetPosition() const { return mPosition; }
    const VT51::TSpritePtr& GetSprite() const { return mImage; }
    const VT51::TSpritePtr& GetShadow() const { return mShadow; }

private:
    void UpdateDrawspec();

    VT51::TSpritePtr mImage;
    VT51::TSpritePtr mShadow;
    VT51::TVec2 mPosition;
    float mSpeed;
    float mAcceleration;
    VT51::TVec2 mEnd;
    bool mArrived = false;
};
