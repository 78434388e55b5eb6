// TPSCustomer: a walk-in guest of the pirate-ship restaurant (world 1). The arrival queue makes
// it as a member of a party (SetCustomerType, SetColor, orders, flags, Init, then
// SetState(kStateAppearing)); the party updates it while it stands, its table once it sits; the
// table deletes it once it is gone.
//
// A guest is a numbered state machine (eState; SetState runs a state's entry, Update its
// per-frame work and exits). The reactions (glad, upset, noise and photo states) return to the
// saved state without re-entering it.
//
// Mood runs from 0 to 10 hearts; the anger level (0 at 5 and above, 1 at 3-4, 2 below) picks the
// pictures. Every result reaches the score system, the kitchen order list, the statistics, the
// metrics and the level's counters in the saved progress.
//
// The code is split by job: customer.cpp (construction, configuration, types, Init),
// customerstates.cpp (state machine, saving and restoring a state), customerlook.cpp (textures,
// fading, placement, layers, touch areas), customerorders.cpp (ordering and service),
// customermood.cpp (mood, hearts, steam, bonus, leaving reports) and customerspecial.cpp (noise,
// photo, neighbours).
#pragma once

#include <initializer_list>
#include <memory>

#include "ox/animatedsprite.h"
#include "ox/random.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "pirateship/sim/gameobject.h"
#include "toolkit/spriteholder.h"
#include "toolkit/timer.h"

class TBezierFunctionUnion;
class TGuestPictures;
class TPSCloud;
class TPSCustomerItem;
class TPSPlate;
class TSynchroAnimatedSprite;

class TPSCustomer : public TPSGameObject, public TGraphSyncObject
{
public:
    // The states by number: the tables, the party, the heroine, the level's tutorial checks and
    // the tests know a guest by them. Standing states come before kStateHeld, seated ones from
    // it on; the leaving and gone states come last.
    enum eState
    {
        kStateAppearing = 0,
        kStateLeavingRowAngry = 1,
        kStateWaitingInRow = 2,
        kStateGreeting = 3, // the finger is over it
        kStateLoweringHand = 4,
        kStateGladStanding = 5,  // reaction
        kStateUpsetStanding = 6, // reaction
        kStateUnused7 = 7,       // kept free: nothing enters it
        kStateHeld = 8,          // its party is dragged over the tables
        kStateGladSeated = 9,    // reaction
        kStateReadingMenu = 10,
        kStateWaitingForOrder = 11,
        kStateWaitingForDessert = 12,
        kStateEatingDessert = 13,
        kStateEating = 14,
        kStateEatingFast = 15,     // a dish with chili
        kStateEatingVeryFast = 16, // a dish with super chili
        kStateEatingSnack = 17,
        kStateEatingYoghurt = 18,
        kStateDrinking = 19,
        kStateMakingNoise = 20,    // reaction
        kStateAnnoyedByNoise = 21, // reaction
        kStatePleasedByNoise = 22, // reaction
        kStatePhotoWish = 23,      // reaction
        kStateUnused24 = 24,       // kept free: nothing enters it, the photo tests allow for it
        kStateReadyToPay = 25,
        kStateLeavingHappy = 26,
        kStateLeavingTableAngry = 27,
        kStateGoneDishesLeft = 28, // its dirty dish still on the table
        kStateGone = 29,           // the table deletes it
        kStateNotStarted = 30,     // after construction
    };
    static constexpr int kStates = kStateNotStarted; // the states with pictures
    static constexpr int kAngerLevels = 3;
    static constexpr int kMaxMood = 10;
    // Customer types that behave differently (the others differ by configuration only).
    static constexpr int kCellGuy = 3;
    static constexpr int kBigGuest = 6;
    static constexpr int kMaleCelebrity = 7;
    static constexpr int kFemaleCelebrity = 8;
    // The big guest is drawn larger while its mood hearts keep their size.
    static constexpr float kBigGuestScale = 1.28f;
    static constexpr float kBigGuestHeartsScale = 0.78125f;
    // Opacity change per second of the fades in and out.
    static constexpr float kFadeSpeed = 5.1f;

    static constexpr const char* kConfigFile = "config/{world}/c_customers.xml";
    static constexpr const char* kBoxesFile = "config/c_customers_boxes.xml";

    // ---- construction and set-up (customer.cpp) ----
    // Hidden sprites on the game clock, the bubble, plate and customer item, the bonus curves;
    // counts the guest in the level's total and joins the graphics-synchronisation list.
    TPSCustomer();
    ~TPSCustomer() override;

    int GetObjectID() const override { return kPsObjectCustomer; }
    // Configuration, touch polygons and textures of the type; after type and colour are set.
    void Init() override;
    void SetCustomerType(int type);
    int GetCustomerType() const { return mCustomerType; }

    // ---- state machine (customerstates.cpp) ----
    void Update(float dt) override;
    // Ignored with the current state or while game timer 1 is paused.
    void SetState(int state);
    int GetState() const { return mState; }
    // The glad-seated, noise and photo states are never saved.
    void SetOldState(int state);
    int GetOldState() const { return mOldState; }
    // Back to the saved state without its entry actions; the saved state becomes greeting.
    void RestoreOldState();
    // The state a reaction (glad, noise, the unused 24) interrupted, else the state.
    int GetEffectiveState() const;
    // Anger level from the mood; retextures when it changed (except while greeting, lowering the
    // hand or glad).
    void UpdateStateCase();

    // ---- look: textures, fading, placement, layers, touch areas (customerlook.cpp) ----
    void ChangeTexture();
    // The pictures of another state and anger level for one ChangeTexture; both restored.
    void ChangeTextureToState(int state, int anger);
    // Fade in / out by kFadeSpeed per second: true while still fading.
    bool Appear(float dt);
    bool Disappear(float dt);
    using TPSGameObject::SetPosition;
    // Body, legs, bubble (and with table items the plate, money and bonus) placed from p.
    virtual void SetPosition(const VT51::TVec2& position, bool withTableItems);
    void SetLayer(int layer) override;
    void SetScale(float scale) override;
    void SetColor(int color) override;
    void SetLeftDir(bool left);
    bool IsFacingLeft() const { return mFacingLeft; }
    void SetCustomerPictureLayer(int layer);
    // Never while locked, appearing, leaving the row or from leaving happy on; greets the finger
    // while in the row.
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    // Her standing figure (body, legs), her mood hearts or her steam are drawn at the point.
    bool StandingDrawnAt(const VT51::TPoint& point) const;
    void DrawTouchAreas() override;
    void SetOver(bool over);
    // The body mask shows the body's current frame.
    void GraphicsSync() override;

    // ---- orders and service (customerorders.cpp) ----
    void MakeOrder();
    void ChangeOrder();
    void FreeDishDayOrder();
    void MakePlate();
    // What the customer wants now: its order, a dessert, a photo, the payment or the clearing.
    TPSItemInfo GetItem() override;
    // The heroine hands over an item or taps: true when the customer took it.
    bool SetItem(TPSItemInfo item) override;
    void SetOrderBlink(bool blink);
    bool IsOrderBlinking() const;

    // ---- mood (customermood.cpp) ----
    // n = 0 stands for the fast-service points; silent: no glad reaction.
    void IncreaseMood(int n, bool silent);
    void DecreaseMood(int n);
    void DirectorDecreaseMood();
    bool DirectorNoiseStarted() const { return mNoiseStarted; }
    void DirectorNoiseProcessed() { mNoiseStarted = false; }
    void UpdateHearts(float dt);
    void UpdateAnger();
    int GetMood() const { return mMood; }
    int GetAnger() const { return mAnger; }

    // ---- celebrities, noise, photo, neighbours (customerspecial.cpp) ----
    void SetNeighbourUp(TPSCustomer* customer);
    void SetNeighbourDown(TPSCustomer* customer);
    TPSCustomer* GetNeighbourUp() const { return mNeighbourUp; }
    TPSCustomer* GetNeighbourDown() const { return mNeighbourDown; }
    bool CanAcceptInteraction() const;
    bool CanAcceptPhoto() const;
    void UpdateCellGuy(float dt);
    void UpdateCelebrityFemale(float dt);
    void UpdateCelebrityMale(float dt);
    void StartNoise();
    void ReceiveNoise();
    void ReceiveHappyNoise();
    void StartCustomerPhoto(bool isLower, const VT51::TVec2& celebrityPosition);
    void StartCelebrityPhoto();

    // The score system's price entry (TPSScoreSys::GetCost) a guest pays for an order's item
    // code: a snack, a cola with or without ice, a dessert, or a dish for anything else.
    static int PriceIndex(int code);

    // ---- set from outside: the arrival queue, the party, the table, the tutorial locks ----
    void SetOrder(int code) { mOrder = code; }
    int GetOrder() const { return mOrder; }
    void SetDishDayOrder(int code) { mDishDayOrder = code; }
    int GetDishDayOrder() const { return mDishDayOrder; }
    void SetWantsDessert(bool wants) { mWantsDessert = wants; }
    bool WantsDessert() const { return mWantsDessert; }
    void SetBonusKind(int kind) { mBonusKind = kind; }
    int GetBonusKind() const { return mBonusKind; }
    void SetPenalty(bool penalty) { mPenalty = penalty; }
    bool GetPenalty() const { return mPenalty; }
    void SetPartySize(int size) { mPartySize = size; }
    void SetHappySound(bool on) { mHappySound = on; }
    bool GetHappySound() const { return mHappySound; }
    void SetMoodFreeze(bool freeze) { mMoodFreeze = freeze; }
    bool GetMoodFreeze() const { return mMoodFreeze; }
    void SetNoMoodLoss(bool on) { mNoMoodLoss = on; }
    void SetNoOrder(bool on) { mNoOrder = on; }
    bool IsOrderDenied() const { return mNoOrder; }
    void SetDessertWaitLock(bool on) { mDessertWaitLock = on; }
    bool IsDessertWaitLocked() const { return mDessertWaitLock; }

    // ---- read back (tables, the heroine, tests) ----
    const VT51::str& GetTextureName(int state, int anger) const { return mTextureNames[state][anger]; }
    const VT51::str& GetMaskName(int state, int anger) const { return mMaskNames[state][anger]; }
    const VT51::TAnimatedSpritePtr& GetBodySprite() const { return mBody; }
    // The textures of the guest's kind, shared by its guests; null before Init.
    const std::shared_ptr<const TGuestPictures>& GetPictures() const { return mPictures; }
    const std::shared_ptr<TSynchroAnimatedSprite>& GetBodyMaskSprite() const { return mBodyMask; }
    const VT51::TAnimatedSpritePtr& GetLegsSprite() const { return mLegs; }
    const VT51::TAnimatedSpritePtr& GetLegsMaskSprite() const { return mLegsMask; }
    const VT51::TAnimatedSpritePtr& GetSteamSprite(bool left) const { return left ? mSteamLeft : mSteamRight; }
    const VT51::TAnimatedSpritePtr& GetBonusSprite() const { return mBonusSprite; }
    const VT51::TAnimatedSpritePtr& GetMoneySprite() const { return mMoney; }
    const VT51::TAnimatedSpritePtr& GetMoodSprite() const { return mMoodSprite; }
    TPSCloud& GetCloud() const { return *mCloud; }
    TPSPlate& GetPlate() const { return *mPlate; }
    TPSCustomerItem& GetCustomerItem() const { return *mCustomerItem; }
    const VT51::TVec2& GetChairOffset() const { return mChairOffset; }
    int GetEatingState() const { return mEatingState; }
    int GetPrice() const { return mPrice; }
    bool IsBonusShown() const { return mBonusShown; }
    int GetPhotoSide() const { return mPhotoSide; }
    bool IsPhotoTaken() const { return mPhotoTaken; }
    int GetLayerBeforePhoto() const { return mLayerBeforePhoto; }
    bool HasDishDayReservation() const { return mDishDayReserved; }

private:
    // ---- configuration (customer.cpp) ----
    void ReadConfiguration();
    void ReadBoxes();
    void FillTextureNames(const VT51::str& folder);

    // ---- per-state work (customerstates.cpp) ----
    void EnterState(int state);
    void UpdateState(float dt);
    void UpdateExitTimes(float dt);
    void UpdateAngrySound(float dt);
    void UpdateCustomerItem();
    // One heart lost each time the wait elapses.
    void WaitStep(TTimeInterval& wait, float dt);
    void MenuStep(float dt);
    void EatingStep(float dt);
    // Entries of the eating and drinking states: the bubble hidden, the interval chosen and reset.
    void StartEating(TTimeInterval& interval);
    void StartPlate();
    // Entries of the gone states: body, masks, legs and hearts hidden.
    void HideFigure();
    bool AnimationEnded() const;
    // The table list brings every seated guest's neighbours up to date (entries of the leaving
    // states at the table).
    void RefreshNeighbourLinks();
    // A sound of the sound table, when there is an audio manager.
    static void PlaySound(const char* name);

    // ---- look helpers (customerlook.cpp) ----
    void SetFadeAlpha(float alpha, bool withSteam);
    void ApplyColorTint();

    // ---- orders, mood and leaving (customerorders.cpp, customermood.cpp) ----
    // The big guest's second order made after eating (before it waits for the order again).
    void MakeSecondOrder();
    // Ready to pay, per frame: the angry pose ends with its animation.
    void UpdateAngryPose();
    // The bonus shown when it gets ready to pay (bonus curve) or at the payment (big bonus curve).
    void ShowBonus(bool big);
    // Ready to pay and gone with the dishes left, per frame.
    void AnimateBonus(TBezierFunctionUnion& curve, float dt);
    // The leaving reports of the entries of the leaving states (the state machine has already
    // hidden the money, the bubble and the hearts): kitchen order list, penalty, saved-progress
    // counter, sound, statistics and metrics. Leaving the table, an order still listed leaves
    // the kitchen list whatever state the guest left from.
    void ReportLeavingRow();
    void ReportLeavingTable();
    void ReportLeavingHappy();

    // ---- noise and photo steps (customerspecial.cpp) ----
    void NoiseStep(float dt);
    void PhotoStep(float dt);

    // ---- timing: TTimeInterval lengths drawn between min and max at each reset ----
    TTimeInterval mStandWait; // one heart lost per period while standing
    TTimeInterval mSitWait;   // the same while seated, waiting for the order or to pay
    TTimeInterval mMenuReading;
    TTimeInterval mDessertWait;
    // The seven eating intervals.
    TTimeInterval mEatDessert, mEatDish, mEatChili, mEatSuperChili, mEatYoghurt, mEatDrink, mEatSnack;
    TTimeInterval mSpecialDelay; // noise delay of types 3 and 8, photo delay of type 7
    TTimeInterval mNoiseDuration;
    TTimeInterval mPhotoDuration;
    TTimeInterval* mCurrentEating = nullptr;

    // ---- pictures ----
    VT51::str mTextureNames[kStates][kAngerLevels];
    VT51::str mMaskNames[kStates][kAngerLevels];
    std::shared_ptr<const TGuestPictures> mPictures; // the textures of those names, per type
    VT51::TAnimatedSpritePtr mBody;
    std::shared_ptr<TSynchroAnimatedSprite> mBodyMask; // follows the body's frame
    VT51::TAnimatedSpritePtr mLegs;
    VT51::TAnimatedSpritePtr mLegsMask;
    VT51::TAnimatedSpritePtr mSteamLeft, mSteamRight;
    VT51::TAnimatedSpritePtr mBonusSprite;
    VT51::TAnimatedSpritePtr mMoney;

    // ---- state ----
    int mState = kStateNotStarted;
    int mOldState = kStateNotStarted;
    int mAnger = 0; // 0 happy, 1 angry, 2 very angry
    int mCustomerType = 0;

    // ---- offsets from the configuration (SetLeftDir mirrors the seated ones) ----
    VT51::TVec2 mLegsOffset;
    VT51::TVec2 mStandHeartsOffset;
    VT51::TVec2 mSitHeartsOffset;
    VT51::TVec2 mChairOffset;
    VT51::TVec2 mSteamOffset;
    VT51::TVec2 mSitSteamOffset;
    float mSteamRotation = 0.0f; // radians
    VT51::TVec2 mStandHeadOffset;
    VT51::TVec2 mSitHeadOffset;
    VT51::TVec2 mMoneyOffset;
    bool mFacingLeft = false;

    // ---- mood ----
    VT51::TAnimatedSpritePtr mMoodSprite; // one frame per heart count
    int mMood = kMaxMood;
    int mCoffeePoints1 = 0;
    int mCoffeePoints2 = 0;
    int mHeartPoints = 0;
    int mFastServicePoints = 0;
    int mDessertMood = 0;
    int mHeartsToSpawn = 0;
    float mDeliveryWindow = 0.0f; // fast-service points while positive
    float mPaymentWindow = 0.0f;

    // ---- owned display objects ----
    std::unique_ptr<TPSCloud> mCloud;
    std::unique_ptr<TPSPlate> mPlate;
    std::unique_ptr<TPSCustomerItem> mCustomerItem;
    VT51::TVec2 mCloudOffset;
    VT51::TVec2 mPlateOffset;

    // ---- order ----
    int mOrder = 0;
    int mDishDayOrder = 0;           // 0: none
    int mEatingState = kStateEating; // entered when served
    bool mWantsDessert = false;
    bool mPenalty = true;
    int mPrice = 0;
    int mSnackLayerOffset = -1; // item 6 layers above when positive, else 2

    // ---- touch polygons ----
    TBounds mStandBounds;
    TBounds mSitBounds;

    // ---- sounds and flags ----
    bool mHappySound = true;
    float mAngrySoundDelay = 0.0f;
    float mAngrySoundCountdown = 0.0f;
    bool mNoMoodLoss = false; // tutorial lock
    bool mMoodFreeze = false; // the table, every frame; the photo
    int mSteamFrame = 0;
    int mSitAngrySteamFrame = 0;
    int mSitVeryAngrySteamFrame = 0;
    int mStandAngrySteamFrame = 0;
    int mStandVeryAngrySteamFrame = 0;

    // ---- neighbours and effects ----
    TPSCustomer* mNeighbourUp = nullptr; // not owned; read only while seated
    TPSCustomer* mNeighbourDown = nullptr;
    int mNoiseReaction = 0;
    int mHappyNoiseReaction = 0;
    float mEffectCountdown = 0.0f; // spacing of floating hearts and noise bursts
    bool mBigNoise = false;        // type 8
    bool mAngryPoseShowing = false;
    VT51::TRandom mRandom; // seeded from the platform's Rand
    bool mDessertWaitLock = false;
    bool mOrderRegistered = false;
    float mApprenticeMenuFactor = 0.0f;
    float mApprenticeEatFactor = 0.0f;

    // ---- bonus and second order ----
    std::unique_ptr<TBezierFunctionUnion> mBonusCurve;
    std::unique_ptr<TBezierFunctionUnion> mBigBonusCurve;
    int mBonusKind = 0; // 0 none, 1 hearts, 2 speed
    int mSecondOrderMood = 10;
    bool mSecondOrderMade = false;
    int mBonusMood = 0;
    bool mBonusShown = false;

    // ---- photo and noise ----
    int mPhotoSide = 0; // 1: upper customer of the pair
    bool mPhotoTaken = false;
    bool mNoiseStarted = false;
    int mDirectorNoiseReaction = 0;
    VT51::TVec2 mPhotoLeftOffset;
    VT51::TVec2 mPhotoRightOffset;
    VT51::TVec2 mPositionBeforePhoto;
    int mPhotoLayer = 0;
    int mLayerBeforePhoto = 0;
    bool mNoOrder = false; // tutorial lock

    // ---- exit report ----
    int mPartySize = 0;
    float mTimeInRestaurant = 0.0f;
    float mTimeStanding = 0.0f;
    float mTimeReadingMenu = 0.0f;
    float mTimeWaitingOrder = 0.0f;
    float mTimeWaitingDessert = 0.0f;
    float mTimeWaitingPay = 0.0f;
    int mHeartsGained = 0;

    // ---- kept so that reservations and photos end once and on the right guest ----
    bool mDishDayReserved = false;        // this guest holds a dish-of-the-day portion
    TPSCustomer* mPhotoPartner = nullptr; // remembered when the photo starts; not owned

    // ---- service, mood and special-guest helpers (customerorders.cpp, customermood.cpp,
    //      customerspecial.cpp) ----
    static bool IsOneOf(int state, std::initializer_list<int> states);
    // Walking out (from the row or the table) or gone.
    bool IsLeaving() const;
    // Takes this guest's own order out of the kitchen list, once.
    void UnlistOrder();
    void ServeOrder(const TPSItemInfo& item);
    void ServeDessert();
    void Pay();
    // The heroine clears the dirty dish: true unless a bonus was shown.
    bool ClearTable(const TPSItemInfo& item);
    // Statistics and metrics of a guest leaving.
    void ReportExit(bool fromRow);
    void ReportPenalty();
    // Leaving without being served: its dish-of-the-day portion back, its photo ended.
    void LeaveUnserved();
    // The waiting and the burst of the noise of types 3 and 8.
    void NoiseDelayStep(float dt, bool happy);
    void NoiseBurst();
    // The partner's side of a photo that ends: bubble emptied, its state and seat layer back.
    static void EndPhotoOf(TPSCustomer& customer);
    // The heroine taps either customer of the photo: both gain two hearts.
    void TakePhoto();
    // The photo ends for both and the links are dropped.
    void EndPhoto(bool taken);
    // A guest that leaves during a photo ends it for its partner and unlinks both.
    void ForgetPhotoPartner();
    // The order this guest put on the kitchen list and has not taken out yet; 0 for none.
    int mListedOrder = 0;
};
