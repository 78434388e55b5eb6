// TPSCoffeeSt: the coffee machine of the pirate-ship kitchen. It brews by itself: from the
// moment it is built it brews one cup for the fill time, holds the ready cup (code 7) until a
// visitor takes it, and starts the next cup at once. A visit alone never changes it.
//
// The level makes one when the player's coffee upgrade is at least 1; from 2 on it has the
// upgraded look, and brews as fast. It reads "coffee_st" of "config/pirate_ship/o_coffee_st.xml".
//
//   TPSCoffeeSt machine;
//   if (machine.GetItem().code == 7) machine.SetItem({});   // the cup is taken, the next brews
#pragma once

#include "ox/animatedsprite.h"
#include "pirateship/sim/gameobject.h"

class TPSCoffeeSt : public TPSGameObject
{
public:
    static constexpr const char* kFile = "config/pirate_ship/o_coffee_st.xml";
    // The file's root, which is the machine's element itself.
    static constexpr const char* kElement = "coffee_st";
    static constexpr const char* kWorkSound = "audio/sfx/game/work_coffee";
    static constexpr const char* kPlainTexture = "restaurants/pirate_ship/objects/coffee_st/coffee_st01";
    static constexpr const char* kUpgradedTexture = "restaurants/pirate_ship/objects/coffee_st/coffee_st02";
    static constexpr int kCoffee = 7;

    enum eState
    {
        kStateBrewing = 0,
        kStateReady = 1,
        kStateNew = 2, // only while the constructor builds the machine
    };

    // Builds the machine and starts the first brew.
    TPSCoffeeSt();
    ~TPSCoffeeSt() override;

    int GetObjectID() const override { return kPsObjectCoffeeSt; }
    // Reads the machine's element and builds its sprite; a missing file or element leaves zeros
    // (a cup ready at every first update), with a debug line.
    void Init() override;
    // No guard: the state's entry actions run even when it does not change.
    void SetState(int state);
    int GetState() const { return mState; }

    // While brewing, the fill timer runs down.
    void Update(float dt) override;
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    // The machine one layer up, the check marks two up.
    void SetLayer(int layer) override;
    // The argument is not looked at: a ready cup is taken and the next brew starts; always true.
    bool SetItem(TPSItemInfo item) override;
    void SetPosition(const VT51::TVec2& position) override;
    void SetTint(VT51::TColor tint) override;
    void DrawTouchAreas() override;

    float GetFillTime() const { return mFillTime; }
    float GetFillTimer() const { return mFillTimer; }
    const VT51::TAnimatedSpritePtr& GetMachineSprite() const { return mMachine; }

private:
    VT51::TAnimatedSpritePtr mMachine;
    TBounds mTouchArea;
    int mState = kStateNew;
    float mFillTime = 0.0f;
    float mFillTimer = 0.0f;
};
