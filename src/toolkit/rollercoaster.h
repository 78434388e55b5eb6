// The rollercoaster behind the restaurant: at random intervals a group of cars leaves, each car
// a sprite in the overlay flying along a curve file until its curves end. All settings come from
// "config/{world}/rollercoaster.ini"; a world without that file has no rollercoaster. The room
// creates one TEnvRollercoaster, calls TEnvObject::Process every frame and
// TStorage<TEnvObject>::DestroyAll when it goes.
#pragma once

#include <memory>

#include "ox/sprite.h"
#include "ox/vectors.h"
#include "toolkit/bezierunion.h"

class TIni;

class TEnvObject
{
public:
    // Enters the pool, which owns the object from then on.
    TEnvObject();
    virtual ~TEnvObject() = default;
    virtual void Update(float step) = 0;

    // Updates every scenery object, then deletes those that are done.
    static void Process(float step);
};

class TEnvRollercoaster : public TEnvObject
{
public:
    enum eState
    {
        kWaiting = 0,
        kSending = 1
    };

    TEnvRollercoaster();
    void Init();
    void SetState(eState state);
    void Update(float step) override;

    eState GetState() const { return mState; }
    int GetCarsLeft() const { return mCarsLeft; }

private:
    VT51::TVec2 mGroupDelay;
    int mGroupSizeMin = 0;
    int mGroupSizeMax = 0;
    float mCarDelay = 0.0f;
    float mTimer = 0.0f;
    int mCarsLeft = 0;
    eState mState = kWaiting;
    bool mIdle = true; // no settings for this world
};

class TEnvRollercoasterCar : public TEnvObject
{
public:
    TEnvRollercoasterCar();
    ~TEnvRollercoasterCar() override;
    void Init();
    void Update(float step) override;

    const VT51::TSpritePtr& GetSprite() const { return mSprite; }

private:
    VT51::TSpritePtr mSprite;
    std::unique_ptr<TBezierFunctionUnion> mCurves;
    VT51::TVec2 mPosition;
    VT51::TVec2 mScale{1.0f, 1.0f};
    float mAngle = 0.0f; // degrees
    float mAlpha = 1.0f;
};

// The settings of the current world, or null.
const TIni* RollercoasterSettings();
// The index of a car's texture among count: the game's C-style random number modulo count.
// Tests seed it with SeedCarTextures.
int PickCarTexture(int count);
void SeedCarTextures(unsigned seed);
