// TPSKettaApprentice: the heroine's helper on the pirate ship. Once the player calls him (the
// progress record's apprentice flag), he walks in from outside and for one shift works on his
// own: he reads the kitchen order list, carries raw food from the supplies to free main
// stations, starts the cola taps and performs the operations cooking stations ask for. He never
// serves guests. When the shift is over and his last errand is done he walks out again and the
// points that called him are spent.
//
// The level builds him after the heroine and the cook, hands him the kitchen's objects (any may
// be null) and the serving targets, and calls Update every frame:
//
//   TPSKettaApprentice* helper = new TPSKettaApprentice();
//   helper->mRawLeft1 = rawLeft1; helper->mMainLeft1 = mainLeft1; ...
//   helper->AddCustomerPlace(table);
//   helper->Update(dt);
#pragma once

#include <array>
#include <list>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/animatedtexture.h"
#include "pirateship/sim/gameobject.h"
#include "toolkit/walker.h"

class TPSItem;

class TPSKettaApprentice : public TPSGameObject
{
public:
    // Animation states, as the heroine's.
    enum eState
    {
        kStateStand = TWalker::kHeadingNone,
        kStateUp = TWalker::kHeadingUp,
        kStateDown = TWalker::kHeadingDown,
        kStateLeft = TWalker::kHeadingLeft, // the right-walk pictures, mirrored
        kStateRight = TWalker::kHeadingRight,
    };
    static constexpr int kStates = 5;
    // Per state: no, one and two occupied hands.
    static constexpr int kHandCounts = 3;
    // Where he waits between shifts, and where he waits during one when nothing is to be done.
    static constexpr VT51::TPoint kOutsideCell{69, 36};
    static constexpr VT51::TPoint kHomeCell{61, 36};
    // A plan's errands at most: a station's raw food and batter and the station, then every main
    // station that asks to be operated.
    static constexpr size_t kMostErrandsPlanned = 8;
    static constexpr const char* kConfigFile = "config/{world}/c_ketta.xml";
    static constexpr const char* kShiftOverSound = "audio/sfx/game_interface/prep_mode_off";
    static constexpr const char* kTakeSound = "audio/sfx/game/ketta_take";

    using TLayer = TWalker::TLayer;

    // Reads his walk grid and configuration and stands outside.
    TPSKettaApprentice();
    ~TPSKettaApprentice() override;

    int GetObjectID() const override { return kPsObjectApprentice; }
    // Reads the configuration, makes the picture, reads the depth bands.
    void Init() override;
    // The shift: walking, then (while called) arrival, the next errand or planning.
    void Update(float dt) override;
    // Picture 6 below, hand items 5 below the layer.
    void SetLayer(int layer) override;
    // Picture, hands, depth band and perspective scale follow the position.
    void SetPosition(const VT51::TVec2& position) override;
    using TPSGameObject::GetItem;
    // 0 the right hand's item, 1 the left hand's, 2 an empty item.
    virtual TPSItemInfo GetItem(int index);

    // Appends an errand; ignored for null and while locked with an errand under way.
    void AddObject(TPSGameObject* object);
    // A table or the drive-up window whose orders his items are matched against.
    void AddCustomerPlace(TPSGameObject* object);
    // The upgraded shift length replaces the configured one.
    void UpgradeShift();
    // Not null, not already planned, and ready for him.
    bool CanBeQueued(TPSGameObject* object) const;

    // Plans the next errands from the kitchen order list.
    void PrepareQueue();
    // The arrival at the current errand.
    void Action();
    // Serves an object with his hands (a, b) and two spare slots (c, d); a trial changes nothing
    // but the slots.
    bool ProcessObject(TPSGameObject* object, TPSItemInfo& a, TPSItemInfo& b, TPSItemInfo& c, TPSItemInfo& d,
                       bool trial);
    // Puts an offered item into the first slot that takes it.
    bool TakeItem(TPSItemInfo& a, TPSItemInfo& b, TPSItemInfo& c, TPSItemInfo& d, TPSItemInfo offered, bool unused);

    bool MoveToHome() { return CalcPath(kHomeCell); }
    bool MoveToInactive() { return CalcPath(kOutsideCell); }
    bool CalcPath(const VT51::TPoint& cell);
    void Move(float dt);
    void SetState(int state);
    void InitPathPoints();

    // Whether the added item may join the held one.
    static bool Stackable(const TPSItemInfo& held, const TPSItemInfo& added);
    bool ItemIsOrdered(int code) const;
    bool OrdersContainRawItem(int raw) const;
    // The cooked part that the raw food makes: 1000 from 12, 10000 or 20000 from 15 or 16.
    static bool SameRawMaterials(int part, int raw);

    // ---- read-back ----
    int GetState() const { return mState; }
    const std::vector<TPSGameObject*>& GetQueue() const { return mQueue; }
    TPSGameObject* GetTarget() const { return mTarget; }
    const TWalkPath& GetPath() const { return mWalker.GetPath(); }
    bool IsOnDuty() const { return mOnDuty; }
    float GetShiftLength() const { return mShiftLength; }
    float GetShiftLeft() const { return mShiftLeft; }
    TPSItem* GetRightHand() const { return mRightHand; }
    TPSItem* GetLeftHand() const { return mLeftHand; }
    const VT51::TAnimatedSpritePtr& GetSprite() const { return mSprite; }
    TWalkGrid& WalkGrid() { return mWalker.Grid(); }

    // ---- the kitchen, handed over by the level; none is owned ----
    TPSGameObject* mColaLeft = nullptr;
    TPSGameObject* mColaRight = nullptr;
    TPSGameObject* mRawLeft1 = nullptr;
    TPSGameObject* mMainLeft1 = nullptr;
    TPSGameObject* mMainLeft2 = nullptr;
    TPSGameObject* mRawRight1 = nullptr;
    TPSGameObject* mMainRight1 = nullptr;
    TPSGameObject* mMainRight2 = nullptr;
    TPSGameObject* mMainRight3 = nullptr;
    TPSGameObject* mHolder1 = nullptr;
    TPSGameObject* mHolder2 = nullptr;
    TPSGameObject* mBatter = nullptr;
    TPSGameObject* mCook = nullptr;
    TPSGameObject* mKetta = nullptr;
    // "raw_center_1", "raw_center_2", "raw_left_2", "raw_left_3", "raw_right_2", "raw_right_3":
    // handed over like the others, never visited.
    std::array<TPSGameObject*, 6> mOtherSupplies{};

private:
    void ReadConfiguration(const VT51::TiXmlElement* root);
    // A main station that asks for its operation.
    static bool RequestsOperation(TPSGameObject* object);
    // Ready for him: a main station empty or asking for its operation, anything else IsAIReady.
    static bool IsServiceable(TPSGameObject* object);
    // The first of the stations that can be queued, or null.
    TPSGameObject* FirstQueueable(std::initializer_list<TPSGameObject*> stations) const;
    // Appends the errands for the wanted code; false when none can be planned.
    bool PlanCode(int code);
    void EndShift();
    void Queue(TPSGameObject* object);

    std::array<VT51::TAnimatedTexturePtr, kStates * kHandCounts> mAnims;
    VT51::TAnimatedSpritePtr mSprite;
    int mState = kStateStand;
    bool mOnDuty = false;
    float mSpeed = 0.0f;
    VT51::TVec2 mSpriteOffset;
    VT51::TVec2 mHandScale;
    std::array<std::array<VT51::TVec2, 2>, kStates> mHandOffsets{};
    int mStartLayer = 0;
    // His own walk grid, path, walking direction and depth bands.
    TWalker mWalker;
    std::list<TPSGameObject*> mServingTargets;
    // The planned errands, first first; room for the longest plan is kept from the start.
    std::vector<TPSGameObject*> mQueue;
    TPSGameObject* mTarget = nullptr;
    TPSItem* mRightHand = nullptr;
    TPSItem* mLeftHand = nullptr;
    float mShiftLength = 0.0f;
    float mShiftUpgraded = 0.0f;
    float mShiftLeft = 0.0f;
    // The planning's wanted codes, kept so an idle frame allocates nothing new.
    std::vector<int> mWanted; // kept between frames, so that planning reuses its room
};
