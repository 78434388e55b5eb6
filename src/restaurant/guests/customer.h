// TLRCustomer: a guest of a restaurant level of worlds 2 to 6. The arrival schedule builds it
// (SetCustomerType, SetColor, orders, Init, then SetState(kStateAppearing)); its party updates it
// while it waits in line, its seat once it sits; the seat deletes it when it has gone.
//
// A guest is an integer state machine (eState; SetState performs a state's entry, Update its
// per-frame work and exits). The glad, noise and photo states interrupt another state and return
// to it (the saved state).
//
// Mood runs from 0 to 10 and falls one step per wait interval; the mood case (0 happy at 5 and
// above, 1 angry at 3-4, 2 very angry below) picks the pictures. Every result reaches the score
// system, the level statistics, the play metrics and the level's counters in the progress.
#pragma once

#include <initializer_list>
#include <memory>

#include "ox/animatedsprite.h"
#include "ox/random.h"
#include "ox/str.h"
#include "toolkit/guestpictures.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/kitchen/object.h"
#include "restaurant/kitchen/order.h"
#include "restaurant/play/level.h"
#include "toolkit/bezierunion.h"
#include "toolkit/geometry.h"
#include "toolkit/spriteholder.h"
#include "toolkit/synchrosprite.h"
#include "toolkit/timer.h"

class TLRCloud;
class TLRCustomerItem;

enum eCustomerColor
{
    kColorGray = 0,
    kColorRed = 1,
    kColorGreen = 2,
    kColorBlue = 3,
    kColorYellow = 4,
    kColorPurple = 5,
    kColorTurquoise = 6,
};

// The tint of a colour's mask pictures.
VT51::TColor CustomerColorTint(eCustomerColor color);

class TLRCustomer : public TLRObject, public TGraphSyncObject
{
public:
    enum eKind
    {
        kKindCellGuy = 3,
        kKindBigEater = 4,
        kKindGenerous = 6,
        kKindCelebrity = 7,
        kKindFemaleCelebrity = 8,
    };
    // The states by number: seats, parties, the heroine, the level's rules and the tests know a
    // guest by them. Line states come before kStateOverTable, seated ones from it on; the
    // leaving and gone states come last.
    enum eState
    {
        kStateAppearing = 0,
        kStateLeavingLine = 1,
        kStateWaitingInLine = 2,
        kStateGreeting = 3, // the finger is over it
        kStateLoweringHand = 4,
        kStateGladInLine = 5, // reaction
        kStateUnused6 = 6,    // numbers kept free: nothing enters them
        kStateUnused7 = 7,
        kStateOverTable = 8,   // shown on the seats under its dragged party
        kStateGladAtTable = 9, // reaction
        kStateReadingMenu = 10,
        kStateWaitingForDish = 11,
        kStateWaitingForDessert = 12,
        kStateEatingDessert = 13,
        kStateEatingDish = 14,
        kStateEatingSpicedDish = 15,
        kStateUnused16 = 16,
        kStateEatingSnack = 17,
        kStateUnused18 = 18,
        kStateDrinking = 19,
        kStateMakingNoise = 20, // reaction
        kStateDisturbed = 21,   // reaction
        kStateDelighted = 22,   // reaction
        kStatePhoto = 23,       // reaction; the guest steps aside
        kStateUnused24 = 24,    // refuses interactions like the photo
        kStateWaitingToPay = 25,
        kStateLeavingHappy = 26,
        kStateLeavingTable = 27,
        kStateGoneDishesLeft = 28, // a dirty plate or glass still on the table
        kStateGone = 29,           // the seat deletes it
        kStateNotStarted = 30,     // after construction
    };
    static constexpr int kStates = kStateNotStarted; // the states with pictures
    static constexpr int kMaxMood = 10;

    // Hidden sprites on the game clock, the bubble, plate and table item; the level's guest
    // total grows by one.
    TLRCustomer();
    ~TLRCustomer() override;

    eObjectID GetObjectID() const override { return kObjCustomer; }
    bool IsObjectID(eObjectID id) const override { return id == GetObjectID(); }
    void Update(float seconds) override;
    // Never while locked, appearing, leaving or gone; raises and lowers a waiting guest's hand.
    bool HitTest(const VT51::TPoint& point) override;
    // Her order bubble as it is drawn (at least half faded in) over the point: a tap on the dish
    // she asks for is a tap on her.
    bool OrderBubbleCovers(const VT51::TPoint& point) const;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    void DrawTouchAreas() override;
    VT51::TPoint GetTouchCentre() const override;

    // Configuration and pictures of the kind; after kind, colour and orders are set.
    virtual void Init();
    virtual void SetColor(eCustomerColor color);
    virtual eCustomerColor GetColor() const { return mColor; }
    virtual void SetScale(float scale);
    void GraphicsSync() override {}

    // ---- kind, pictures, placing ----
    void SetCustomerType(int kind);
    int GetCustomerType() const { return mKind; }
    // The textures of the guest's kind, shared by its guests; null before Init.
    const std::shared_ptr<const TGuestPictures>& GetPictures() const { return mTextures; }
    // Redraws the pictures of the state and mood case.
    void ChangeTexture();
    // The pictures of another state and mood case, neither changed.
    void ChangeTextureToState(int state, int moodCase);
    // The fades of appearing and of the leaving states: true while still running.
    bool Appear(float seconds);
    bool Disappear(float seconds);
    void SetLeftDir(bool left);
    bool IsLeftDir() const { return mLeft; }

    // ---- state machine ----
    void SetState(int state);
    int GetState() const { return mState; }
    // Reaction states count as the state they interrupted.
    int GetEffectiveState() const;
    // Walking away from its seat (paid or angry) or gone.
    bool HasLeftSeat() const { return mState >= kStateLeavingHappy && mState <= kStateGone; }
    // Waiting for its dish or its dessert: the order it shows is what the heroine may bring.
    bool WaitsForFood() const { return mState == kStateWaitingForDish || mState == kStateWaitingForDessert; }
    void SetOldState(int state);
    int GetOldState() const { return mOldState; }
    void RestoreOldState();
    void SetOver(bool over);
    bool CanAcceptInteraction() const;

    // ---- mood ----
    void DecreaseMood(int points);
    // 0 points: the fast-service step. Silent: no glad reaction.
    void IncreaseMood(int points, bool silent);
    void UpdateStateCase();
    void JukeBoxIncMood();
    int GetMood() const { return mMood; }
    int GetMoodCase() const { return mMoodCase; }
    // Party and level mood changes: a positive amount raises, others lower by the negation;
    // guests on their way out of the table or gone are left alone.
    void ChangeMood(int amount);

    // ---- orders and table ----
    // The score system's price class (TLRScoreSys::GetCost) of an order: a snack, a drink (cola,
    // iced cola, a juice) or a dish; kKeepsPrice for a dessert, which leaves the price as it was.
    static constexpr int kKeepsPrice = -1;
    static int PriceClass(const TLROrder& order);
    // The mood a guest of that kind pays its tip by: the big eater tips as the least content,
    // the generous guest as the most, everybody else by its mood.
    static int TipMood(int kind, int mood);
    void SetOrder(const TLROrder& order) { mOrder = order; }
    void SetSecondOrder(const TLROrder& order) { mSecondOrder = order; }
    void SetDishDayOrder(const TLROrder& order) { mDishDayOrder = order; }
    // A dessert while waiting for dessert, else the guest's order.
    TLROrder GetOrder() const;
    void SetOrderBlink(bool blink);
    void MakeOrder();
    void ChangeOrder();
    // Gives back this guest's own dish-of-the-day reservation, once.
    void FreeDishDayOrder();
    void MakePlate();
    // The heroine hands over what she carries: true when taken.
    bool PutCustomerOrder(const TLRDish& dish);
    // The dirty plate or glass left on the table, or an empty order.
    TLROrder GetDirtyItem();
    void SetNeighbourUp(TLRCustomer* customer);
    void SetNeighbourDown(TLRCustomer* customer);
    TLRCustomer* GetNeighbourUp() const { return mNeighbourUp; }
    TLRCustomer* GetNeighbourDown() const { return mNeighbourDown; }

    // ---- special guests: the celebrity's photo, the cell guy's and female celebrity's noise ----
    // Interaction allowed, not waiting for a dish or dessert, and no celebrity.
    bool CanAcceptPhoto() const;
    void UpdateCelebrityMale(float seconds);
    void UpdateCelebrityFemale(float seconds);
    void UpdateCellGuy(float seconds);
    void StartCelebrityPhoto();
    // Both arguments are ignored: the guest's facing decides its side.
    void StartCustomerPhoto(bool side, const VT51::TVec2& offset);
    // The heroine takes the photo: both guests gain 2 mood, without the glad sound.
    void PhotoShot();
    void StartNoise();
    void ReceiveNoise();
    void ReceiveHappyNoise();
    // The other guest of a photo, while it still sits beside this one; null otherwise.
    TLRCustomer* GetPhotoPartner() const;

    // ---- set by the arrival schedule, parties, seats and the level ----
    void SetWantsDessert(bool wants) { mWantsDessert = wants; }
    void SetBonus(eBonus bonus) { mBonus = int(bonus); }
    int GetBonus() const { return mBonus; }
    void SetPenalty(bool penalty) { mPenalty = penalty; }
    void SetHappySound(bool on) { mHappySound = on; }
    void SetDenyDecreaseMood(bool deny) { mDenyDecreaseMood = deny; }
    void SetDenyOrder(bool deny) { mDenyOrder = deny; }
    void SetPartySize(int size) { mPartySize = size; }
    void ClearPhotoGuard() { mPhotoGuard = false; }

    // ---- read back ----
    const VT51::str& GetPictureName(int state, int moodCase) const { return mPictures[state][moodCase]; }
    const VT51::str& GetMaskName(int state, int moodCase) const { return mMasks[state][moodCase]; }
    const VT51::TAnimatedSpritePtr& GetBody() const { return mBody; }
    const std::shared_ptr<TSynchroAnimatedSprite>& GetMask() const { return mMask; }
    const VT51::TAnimatedSpritePtr& GetLegs() const { return mLegs; }
    const VT51::TAnimatedSpritePtr& GetLegsMask() const { return mLegsMask; }
    const VT51::TAnimatedSpritePtr& GetMoodSprite() const { return mMoodSprite; }
    const VT51::TAnimatedSpritePtr& GetEarSteam() const { return mSteam1; }
    const VT51::TAnimatedSpritePtr& GetMoneySprite() const { return mMoney; }
    const VT51::TAnimatedSpritePtr& GetBonusSprite() const { return mBonusSprite; }
    TLRCloud& GetCloud() const { return *mCloud; }
    TLRDishVisual& GetPlate() const { return *mPlate; }
    TLRCustomerItem& GetItem() const { return *mItem; }
    int GetEatState() const { return mEatState; }
    int GetPrice() const { return mPrice; }
    bool HasDishDayReservation() const { return mDishDayReserved; }
    bool IsPhotoDone() const { return mPhotoDone; }

    // Offsets read from the configuration (mirrored by SetLeftDir).
    struct TOffsets
    {
        VT51::TVec2 legs, standMood, sitMood, chair, steam, sitSteam, standHead, sitHead, money, cloud, plate;
    };
    const TOffsets& GetOffsets() const { return mOffsets; }

    // Where a photographed guest stood; it returns there when the photo ends.
    VT51::TVec2 mPhotoPosition;
    int mPhotoLayer = 0;
    // The last layer set that was not the photo layer.
    int mSavedLayer = 0;

private:
    struct TTimes
    {
        float present = 0, line = 0, reading = 0, dish = 0, dessert = 0, pay = 0;
    };

    void LoadConfiguration();
    void FillPictureNames(const VT51::str& folder);
    void PlaceSteam();
    void SetFadeAlpha(float alpha, bool withSteam);
    bool IsBodyPlaying() const;

    static bool IsOneOf(int state, std::initializer_list<int> states);
    void EnterState(int state);
    void UpdateState(float seconds);
    void UpdateTimes(float seconds);
    void UpdateTableItem();
    void UpdateAngrySound(float seconds);
    // Leaving a photo other than by RestoreOldState: back in place, on the saved layer.
    void LeavePhoto();
    // The photo pose's position, bubble and layer.
    void EnterPhotoPose();
    // Out of the photo pose: bubble hidden and emptied, the interrupted state back.
    void EndPhotoPose();
    // Ends the photo of both guests, the partner on this guest's saved layer; mood gain when shot.
    void EndPhoto(bool shot);
    void UpdateNoise(float seconds, bool happy);
    void MakeNoiseEffects(float seconds);

    void UpdateHearts(float seconds);
    void UpdateAnger();
    void EndMeal();
    void StartOrderAgain();
    void ShowBonus(bool atPayment);
    void AnimateBonus(TBezierFunctionUnion& curve, float seconds);
    void Pay();
    // Statistics and play metrics of a guest leaving the line or the table.
    void ReportExit(bool fromLine);
    // Leaving the line or the table unserved: reports, the penalty when flagged, the reservation back.
    void LeaveAngry(bool fromLine);
    float NextRandom() { return mRandom.RandFloat(); }

    // The twelve intervals.
    TTimeInterval mStandWait, mSitWait, mReadTime, mDessertWait, mEatDessert, mEatDish, mEatChili, mEatDrink, mEatSnack,
        mSpecialDelay, mNoiseTime, mPhotoTime;
    TTimeInterval* mMeal = nullptr;
    VT51::str mPictures[kStates][3];
    VT51::str mMasks[kStates][3];
    // The textures of those names, shared by the guests of the kind; null before Init.
    std::shared_ptr<const TGuestPictures> mTextures;

    VT51::TAnimatedSpritePtr mBody;
    std::shared_ptr<TSynchroAnimatedSprite> mMask;
    VT51::TAnimatedSpritePtr mLegs;
    VT51::TAnimatedSpritePtr mLegsMask;
    VT51::TAnimatedSpritePtr mSteam1, mSteam2;
    VT51::TAnimatedSpritePtr mBonusSprite;
    VT51::TAnimatedSpritePtr mMoney;
    VT51::TAnimatedSpritePtr mMoodSprite;

    int mState = kStateNotStarted;
    int mOldState = kStateNotStarted;
    int mMoodCase = 0;
    int mKind = 0;
    TOffsets mOffsets;
    float mSteamRotation = 0;
    bool mLeft = false;
    int mMood = kMaxMood;
    int mCoffeeStep1 = 0, mCoffeeStep2 = 0, mJukeboxStep = 0, mHeartStep = 0, mPoweredJukeboxStep = 0,
        mFastServiceStep = 0;
    int mDessertThreshold = 0;
    int mHeartsLeft = 0;
    float mServeBonusTime = 0, mPayBonusTime = 0;
    std::unique_ptr<TLRCloud> mCloud;
    std::unique_ptr<TLRDishVisual> mPlate;
    std::unique_ptr<TLRCustomerItem> mItem;
    TLROrder mOrder, mSecondOrder, mDishDayOrder;
    int mEatState = kStateEatingDish; // entered when served
    bool mWantsDessert = false;
    bool mPenalty = true;
    int mPrice = 0;
    int mItemLayerOffset = 0;
    TPoly mStandArea, mSitArea;
    bool mHappySound = true;
    float mAngrySoundDelay = 0, mAngrySoundTimer = 0;
    bool mDenyDecreaseMood = false;
    bool mPhotoGuard = false;
    int mSteamFrames[4] = {}; // sit angry, sit very angry, stand angry, stand very angry
    TLRCustomer* mNeighbourUp = nullptr;
    TLRCustomer* mNeighbourDown = nullptr;
    int mNoiseReaction = 0, mHappyNoiseReaction = 0;
    float mEffectTimer = 0;
    bool mLoudNoise = false;
    bool mRetexturePending = false;
    VT51::TRandom mRandom;
    float mApprenticeReadFactor = 0, mApprenticeEatFactor = 0;
    std::unique_ptr<TBezierFunctionUnion> mBonusCurve, mBigBonusCurve;
    int mBonus = 0;
    int mDoubleOrder = 10;
    bool mReordered = false, mLastMeal = false;
    int mBonusThreshold = 0;
    bool mBonusShown = false;
    VT51::TVec2 mPhotoLeft, mPhotoRight;
    eCustomerColor mColor = kColorGray;
    bool mDenyOrder = false;
    int mPartySize = 1;
    TTimes mTimes;
    int mMoodGained = 0;
    bool mDishDayReserved = false;
    bool mPhotoDone = false;
    // Remembered when the photo starts: the neighbour links may change while it lasts.
    TLRCustomer* mPhotoPartner = nullptr;
};
