// TLRCar: a guest who comes by car to the drive-up window. The car drives in along a curve, stops
// at the window, shows up to three orders in its bubble, rings the window's bell from time to
// time, loses mood while it waits, takes each matching dish the heroine brings (paying for each
// at once) and drives away happy when all are served, or angry when its mood reaches 0.
//
// The waiting line builds it (SetCustomerType, SetColor, SetOrder per order, Init, then
// SetState(kStateDrivingIn)), updates it and deletes it when it has gone; one car exists at a
// time.
//
// The guest in the car keeps a seated guest's mood rules: 0 to 10, one step lost per wait
// interval, the mood case (0 happy at 5 and above, 1 angry at 3-4, 2 very angry below) picks the
// pictures.
#pragma once

#include <memory>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/random.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "restaurant/guests/customer.h"
#include "restaurant/kitchen/object.h"
#include "restaurant/kitchen/order.h"
#include "toolkit/bezierunion.h"
#include "toolkit/geometry.h"
#include "toolkit/spriteholder.h"
#include "toolkit/synchrosprite.h"
#include "toolkit/timer.h"

class TLRCarCloud;

class TLRCar : public TLRObject, public TGraphSyncObject
{
public:
    // The states by number (the window, the heroine and the level's input know the car by them);
    // glad interrupts the wait at the window and returns to it.
    enum eState
    {
        kStateDrivingIn = 0,
        kStateAtWindow = 1,
        kStateGlad = 2,
        kStateLeavingHappy = 3,
        kStateLeavingAngry = 4,
        kStateGone = 5,
        kStateNotStarted = 6, // after construction
    };
    static constexpr int kStates = kStateNotStarted; // the states with pictures
    static constexpr int kMaxOrders = 3;
    static constexpr int kMaxMood = 10;

    // The score system's price class (TLRScoreSys::GetCost) a car pays for an order: a snack,
    // a cola with or without ice, or a dish for anything else.
    static int PriceClass(const TLROrder& order);

    // Hidden sprites on the game clock, the bubble; the level's guest total grows by one.
    TLRCar();
    ~TLRCar() override;

    eObjectID GetObjectID() const override { return kObjCar; }
    bool IsObjectID(eObjectID id) const override { return id == GetObjectID(); }
    void Update(float seconds) override;
    // Only at the window and unlocked.
    bool HitTest(const VT51::TPoint& point) override;
    void SetLayer(int layer) override;
    // Relative to the window's car position.
    void SetPosition(const VT51::TVec2& position) override;
    void DrawTouchAreas() override;

    // Configuration, pictures and the curve; after kind, colour and orders are set.
    virtual void Init();
    // The heroine hands over a dish: true when taken.
    virtual bool PutCustomerOrder(const TLRDish& dish);
    virtual void SetColor(eCustomerColor color);
    virtual eCustomerColor GetColor() const { return mColor; }
    void GraphicsSync() override;

    void SetCustomerType(int kind);
    int GetCustomerType() const { return mKind; }
    // Keeps orders that hold a product, at most three.
    void SetOrder(const TLROrder& order);
    const std::vector<TLROrder>& GetOrders() const { return mOrders; }
    // Shows the orders in the bubble; registers them with the cooking manager the first time.
    void MakeOrder();

    void SetState(int state);
    int GetState() const { return mState; }
    // The glad reaction counts as the state it interrupted.
    int GetEffectiveState() const { return mState == kStateGlad ? mOldState : mState; }
    void RestoreOldState();

    // ---- mood ----
    // 0 points: the fast-service step. Silent: no glad reaction.
    void IncreaseMood(int points, bool silent);
    void DecreaseMood(int points);
    void UpdateStateCase();
    void JukeBoxIncMood();
    int GetMood() const { return mMood; }
    int GetMoodCase() const { return mMoodCase; }

    // ---- the window ----
    void SetOrderBlink(bool blink);
    bool IsOrderBlinking() const;
    // A bell ring is due: true once per ring.
    bool IsGongReady();
    // While the heroine brings a dish the car ordered, it loses no mood.
    void SetHeld(bool held) { mHeld = held; }
    bool IsHeld() const { return mHeld; }
    // Which of the heroine's dishes she hands over at her visit: 0 the first, 1 the next once
    // the first was taken.
    void SetDeliverySlot(int slot) { mDeliverySlot = slot; }
    int GetDeliverySlot() const { return mDeliverySlot; }

    // ---- pictures and the drive ----
    void ChangeTexture();
    // The pictures of another state and mood case, neither changed.
    void ChangeTextureToState(int state, int moodCase);
    // Follow the appear or disappear curve: true while it runs.
    bool Appear(float seconds);
    bool Disappear(float seconds);

    // ---- read back ----
    const VT51::str& GetPictureName(int state, int moodCase) const { return mPictures[state][moodCase]; }
    const VT51::str& GetMaskName(int state, int moodCase) const { return mMasks[state][moodCase]; }
    const VT51::TSpritePtr& GetCarSprite() const { return mCarSprite; }
    const VT51::TSpritePtr& GetCarBack() const { return mCarBack; }
    const VT51::TAnimatedSpritePtr& GetBody() const { return mBody; }
    const std::shared_ptr<TSynchroAnimatedSprite>& GetMask() const { return mMask; }
    const VT51::TAnimatedSpritePtr& GetMoodSprite() const { return mMoodSprite; }
    const VT51::TAnimatedSpritePtr& GetEarSteam() const { return mSteam1; }
    TLRCarCloud& GetCloud() const { return *mCloud; }
    const VT51::TVec2& GetCarPosition() const { return mCarPosition; }
    const TTimeInterval& GetGongInterval() const { return mGong; }
    bool HasPenalty() const { return mPenalty; }

private:
    void LoadConfiguration();
    void FillPictureNames();
    void PlaceParts();
    void EnterState(int state);
    void UpdateState(float seconds);
    void UpdateHearts(float seconds);
    void UpdateAnger();
    bool IsBodyPlaying() const;
    bool FollowCurve(float seconds, const VT51::str& x, const VT51::str& y);
    // Statistics, play metrics and the restarted curve of a car that drives off.
    void StartLeaving();
    // The first order equal to the dish's, or the end.
    std::vector<TLROrder>::iterator FindOrder(const TLROrder& dish);
    void Pay(const TLRDish& dish, const TLROrder& order);

    TTimeInterval mWait, mGong;
    std::unique_ptr<TBezierFunctionUnion> mCurve;
    VT51::str mPictures[kStates][3];
    VT51::str mMasks[kStates][3];
    VT51::TAnimatedSpritePtr mBody;
    std::shared_ptr<TSynchroAnimatedSprite> mMask;
    VT51::TAnimatedSpritePtr mSteam1, mSteam2;
    VT51::TSpritePtr mCarSprite;
    VT51::TSpritePtr mCarBack;
    int mState = kStateNotStarted;
    int mOldState = kStateNotStarted;
    int mMoodCase = 0;
    int mKind = 0;
    VT51::TVec2 mMoodOffset, mBodyOffset, mBackOffset, mSteamOffset;
    float mSteamRotation = 0;
    VT51::TVec2 mCarPosition;
    VT51::TAnimatedSpritePtr mMoodSprite;
    int mMood = kMaxMood;
    int mCoffeeStep1 = 0, mCoffeeStep2 = 0, mJukeboxStep = 0, mPoweredJukeboxStep = 0, mFastServiceStep = 0;
    int mHeartsLeft = 0;
    float mEffectTimer = 0;
    float mServeBonusTime = 0, mPayBonusTime = 0;
    std::unique_ptr<TLRCarCloud> mCloud;
    std::vector<TLROrder> mOrders;
    bool mPenalty = true;
    TPoly mTouchArea;
    VT51::TVec2 mCloudOffset;
    bool mHappySound = true;
    bool mGongReady = false;
    bool mHeld = false;
    int mDeliverySlot = 0;
    int mSteamFrame = 0;
    int mSteamFrames[2] = {}; // sit angry, sit very angry
    bool mRetexturePending = false;
    VT51::TRandom mRandom;
    eCustomerColor mColor = kColorGray;
    bool mOrdersRegistered = false;
    float mTimePresent = 0, mTimeAtWindow = 0;
    int mMoodGained = 0;
};
