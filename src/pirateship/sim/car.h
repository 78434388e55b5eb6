// TPSCar: a pirate-ship guest who drives up to the service window instead of coming in. The car
// drives in along a curve, stops at the window, shows up to three orders in its bubble, rings
// the window's bell from time to time, loses a heart per wait step, pays for each ordered item
// handed over at the window and drives off: happy when all are served, angry when its mood
// reaches 0. The car guest itself is never tapped; the player taps the window.
//
// The arrival queue builds it (SetCustomerType, SetColor, AddOrder per order, Init, then
// SetState(kStateArriving)), updates it every frame and deletes it once it is gone; one car
// exists at a time.
//
// Mood 0 to 10; the anger level (0 calm at 5 and above, 1 angry at 3-4, 2 very angry below)
// picks the figure.
#pragma once

#include <memory>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/random.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "pirateship/sim/gameobject.h"
#include "toolkit/bezierunion.h"
#include "toolkit/spriteholder.h"
#include "toolkit/synchrosprite.h"
#include "toolkit/timer.h"

class TPSCarCloud;

class TPSCar : public TPSGameObject, public TGraphSyncObject
{
public:
    // The states by number (the service window and the level's tutorial checks know the car by
    // them); pleased interrupts waiting and returns to it.
    enum eState
    {
        kStateArriving = 0, // driving in to the window
        kStateWaiting = 1,  // at the window
        kStatePleased = 2,
        kStateLeavingHappy = 3,
        kStateLeavingAngry = 4,
        kStateGone = 5,
        kStateNotArrived = 6, // after construction
    };
    static constexpr int kStates = kStateNotArrived; // the states with pictures
    static constexpr int kAngerLevels = 3;
    // The bubble has shapes for three orders: more are not taken.
    static constexpr int kMaxOrders = 3;
    static constexpr int kMaxMood = 10;
    static constexpr int kCoffee = 7;
    // Where the payments of the two hands, the deliveries and the penalty fly up.
    static constexpr float kPayX = 630.0f, kPayY = 140.0f;
    static constexpr float kPenaltyX = 660.0f, kPenaltyY = 140.0f;

    // The score system's price entry (TPSScoreSys::GetCost) a car pays for each order's item
    // code: a snack, a cola with or without ice, or a dish for anything else.
    static int PriceIndex(int code);

    // Hidden sprites on the game clock, the bubble, the drive curves; the level's guest total
    // grows by one.
    TPSCar();
    ~TPSCar() override;

    int GetObjectID() const override { return kPsObjectCustomer; }
    // Configuration, pictures and placing; after kind, colour and orders are set.
    void Init() override;
    void Update(float dt) override;
    // The bubble five layers up.
    void SetLayer(int layer) override;
    // The item handed over at the window: true when taken.
    bool SetItem(TPSItemInfo item) override;
    // The first order while waiting; the empty item otherwise (also while pleased).
    TPSItemInfo GetItem() override;
    // Relative to the car's place at the window: the drive curves give offsets from it.
    void SetPosition(const VT51::TVec2& position) override;
    // Tints the figure's mask.
    void SetColor(int color) override;
    void GraphicsSync() override;

    void SetCustomerType(int kind);
    int GetCustomerType() const { return mKind; }
    // Appends an order code; code 0 (no item) and codes beyond three (the bubble's shapes) are
    // dropped with a debug line.
    void AddOrder(int code);
    const std::vector<int>& GetOrders() const { return mOrders; }
    TPSItemInfo GetItem2();
    TPSItemInfo GetItem3();
    // Shows the orders in the bubble; announces them to the kitchen order list the first time.
    void MakeOrder();

    void SetState(int state);
    int GetState() const { return mState; }
    // The pleased reaction counts as the state it interrupted.
    int GetEffectiveState() const { return mState == kStatePleased ? mSavedState : mState; }
    void RestoreOldState();
    // One step of the drive to or from the window: true while it goes on.
    bool Appear(float dt);
    bool Disappear(float dt);

    // ---- mood ----
    // 0 points: the fast-service points. Quiet: no pleased reaction.
    void IncreaseMood(int points, bool quiet);
    void DecreaseMood(int points);
    void UpdateStateCase();
    void UpdateAnger();
    void UpdateHearts(float dt);
    int GetMood() const { return mMood; }
    int GetAngerLevel() const { return mAnger; }
    // While set the guest loses no mood (a tutorial lock, or the heroine on her way with an item
    // it ordered); the wait steps keep running.
    void SetDenyDecreaseMood(bool deny) { mNoMoodLoss = deny; }
    bool IsDenyDecreaseMood() const { return mNoMoodLoss; }

    // ---- the window ----
    void SetOrderBlink(bool on);
    bool IsOrderBlinking() const;
    // A ring of the bell is due (arrival, gong, angry exit): true once per ring.
    bool IsGongReady();
    // Which payment place the next item uses: 0 for the heroine's first hand, 1 for her second
    // when the first delivered too.
    void SetPaymentSlot(int slot) { mPaymentSlot = slot; }
    int GetPaymentSlot() const { return mPaymentSlot; }

    // ---- pictures ----
    void ChangeTexture();
    // The figure of another state and anger level; neither is changed.
    void ChangeTextureToState(int state, int anger);

    // ---- read back ----
    const VT51::str& GetBodyName(int state, int anger) const { return mBodyNames[state * kAngerLevels + anger]; }
    const VT51::str& GetMaskName(int state, int anger) const { return mMaskNames[state * kAngerLevels + anger]; }
    const VT51::TSpritePtr& GetCarSprite() const { return mCarSprite; }
    const VT51::TAnimatedSpritePtr& GetBody() const { return mBody; }
    const std::shared_ptr<TSynchroAnimatedSprite>& GetMask() const { return mMask; }
    const VT51::TAnimatedSpritePtr& GetMoodSprite() const { return mMoodSprite; }
    const VT51::TAnimatedSpritePtr& GetSteam(int index) const { return index == 0 ? mSteam1 : mSteam2; }
    TPSCarCloud& GetCloud() const { return *mCloud; }
    const VT51::TVec2& GetCarPosition() const { return mCarPosition; }
    const VT51::TVec2& GetGuestOffset() const { return mGuestOffset; }
    const TTimeInterval& GetSitWait() const { return mSitWait; }
    const TTimeInterval& GetGong() const { return mGong; }
    int GetMoodGained() const { return mMoodGained; }

private:
    void LoadConfiguration();
    void FillTextureNames();
    void EnterState(int state);
    void UpdateState(float dt);
    bool FollowCurves(float dt, const VT51::str& x, const VT51::str& y);
    // The statistics, the exit metrics and the restarted curves of a car that drives off.
    void StartLeaving();
    void SetPartsVisible(bool visible);
    void Pay(const TPSItemInfo& item, int code);

    TTimeInterval mSitWait;
    TTimeInterval mGong;
    std::unique_ptr<TBezierFunctionUnion> mCurves;
    VT51::str mBodyNames[kStates * kAngerLevels];
    VT51::str mMaskNames[kStates * kAngerLevels];
    VT51::TAnimatedSpritePtr mBody;
    std::shared_ptr<TSynchroAnimatedSprite> mMask;
    VT51::TAnimatedSpritePtr mSteam1;
    VT51::TAnimatedSpritePtr mSteam2;
    VT51::TSpritePtr mCarSprite;
    VT51::TVec2 mPaymentOffsets[2];
    int mPaymentSlot = 0;
    int mState = kStateNotArrived;
    int mSavedState = kStateNotArrived;
    int mAnger = 0;
    int mKind = 0;
    VT51::TVec2 mMoodOffset, mGuestOffset, mCloudOffset, mSteamOffset;
    float mSteamRotation = 0.0f;
    VT51::TVec2 mCarPosition;
    VT51::TAnimatedSpritePtr mMoodSprite;
    int mMood = kMaxMood;
    int mCoffeePoints1 = 0, mCoffeePoints2 = 0;
    int mFastServicePoints = 0;
    int mHeartsToEmit = 0;
    float mHeartTimer = 0.0f;
    float mFastServiceTime = 0.0f;
    std::unique_ptr<TPSCarCloud> mCloud;
    std::vector<int> mOrders;
    bool mGongReady = false;
    bool mHappySound = true;
    bool mNoMoodLoss = false;
    int mSteamFrame = 0;
    int mAngrySteamFrame = 0, mVeryAngrySteamFrame = 0;
    bool mGesture = false;
    VT51::TRandom mRandom;
    bool mOrdersAnnounced = false;
    float mTimePresent = 0.0f, mTimeWaiting = 0.0f;
    int mMoodGained = 0;
};
