// The short-lived decorations that play along curve files: particles from stoves and burners,
// hearts and noise over guests, notes from the jukebox, flakes from the cola machine. Game code
// creates them with new and forgets them: the class's pool (TStorage) owns each one, the scene
// updates the pool every frame, and the pool deletes an effect once its curves have run out.
#pragma once

#include <memory>

#include "ox/animatedsprite.h"
#include "ox/color.h"
#include "ox/random.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/bezierunion.h"
#include "toolkit/recycled.h"

// A sprite in the overlay placed from a fixed position by its curves: "off_x", "off_y",
// "alpha", "rotation", and "scale" or "scale_x" / "scale_y" (a missing axis takes "scale",
// else 1). The particles below differ only in layer and look; each keeps its own pool.
class TVLFXCurveParticle
{
public:
    const VT51::TSpritePtr& GetSprite() const { return mSprite; }

protected:
    TVLFXCurveParticle(const VT51::TVec2& position, int layer, const VT51::str& texture, const VT51::str& curves);
    virtual ~TVLFXCurveParticle();
    // Places the sprite for the curves' time; true once the curves have run out.
    bool Place();

    VT51::TSpritePtr mSprite;

private:
    VT51::TVec2 mPosition;
    std::unique_ptr<TBezierFunctionUnion> mCurves;
};

// A tinted, additive particle on a layer. Working machines emit them every few frames, so they
// reuse the memory of the ones gone before them.
class TVLFXColoredParticle : public TVLFXCurveParticle, public TRecycled<TVLFXColoredParticle>
{
public:
    TVLFXColoredParticle(const VT51::TVec2& position, const VT51::str& texture, const VT51::str& curves,
                         const VT51::TColor& color, int layer);
    virtual void Update();
};

// The same placement on layer 1000 without tint.
class TVLFXParticle : public TVLFXCurveParticle
{
public:
    TVLFXParticle(const VT51::TVec2& position, const VT51::str& texture, const VT51::str& curves);
    virtual void Update();
};

// The animated heart over a happy guest, on the game timer's clock.
class TVLFXHippieHeart
{
public:
    TVLFXHippieHeart(const VT51::TVec2& position, const VT51::str& curves, int layer);
    virtual ~TVLFXHippieHeart();
    // One heart of a guest's mood gain rising near the position: x spread by up to 20 pixels
    // either way, on one of the three heart curves, both drawn from the generator.
    static void Rise(VT51::TRandom& random, VT51::TVec2 position, int layer);
    virtual void Update();

    const VT51::TAnimatedSpritePtr& GetSprite() const { return mSprite; }

private:
    void Place();

    VT51::TAnimatedSpritePtr mSprite;
    VT51::TVec2 mPosition;
    std::unique_ptr<TBezierFunctionUnion> mCurves;
};

// A noise mark (or a small heart) drifting over a guest. Without the mirror sign flag the curve
// offsets and the scale are negated.
class TVLFXNoise
{
public:
    TVLFXNoise(const VT51::TVec2& position, bool mirrorSign, bool heart, float speedX, float speedY);
    virtual ~TVLFXNoise();
    virtual void Update();

    const VT51::TSpritePtr& GetSprite() const { return mSprite; }

private:
    void Move();

    VT51::TSpritePtr mSprite;
    std::unique_ptr<TBezierFunctionUnion> mCurves;
    VT51::TVec2 mSpeed;
    int mSign;
    VT51::TVec2 mPosition;
};

// A jukebox note: "posX" and "posY" are screen positions, and each note drifts sideways by its
// own random speed (up to 40 pixels per second either way).
class TVLFXNote
{
public:
    TVLFXNote();
    virtual ~TVLFXNote();
    virtual void Update();

    const VT51::TSpritePtr& GetSprite() const { return mSprite; }
    float GetDrift() const { return mDrift; }

private:
    VT51::TSpritePtr mSprite;
    std::unique_ptr<TBezierFunctionUnion> mCurves;
    float mDrift = 0.0f;
    VT51::TRandom mRandom;
    float mElapsed = 0.0f;
};

// A flake from the cola machine: the curve offset turned by the flake's angle.
class TVLFXSnowflake
{
public:
    TVLFXSnowflake(const VT51::TVec2& position, float angle);
    virtual ~TVLFXSnowflake();
    virtual void Update();

    const VT51::TSpritePtr& GetSprite() const { return mSprite; }

private:
    VT51::TSpritePtr mSprite;
    std::unique_ptr<TBezierFunctionUnion> mCurves;
    VT51::TVec2 mPosition;
    float mAngle;
};

// Pools that the scenes update with the others; nothing creates these effects.
class TVLFXStar
{
public:
    virtual ~TVLFXStar() = default;
    virtual void Update() {}
};

class TVLFXEvilNote
{
public:
    virtual ~TVLFXEvilNote() = default;
    virtual void Update() {}
};
