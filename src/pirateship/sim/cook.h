// TPSCook: the grandma cook of the pirate ship's centre station. She makes the two centre parts
// of a dish (codes 100000 and 200000). The player never taps her: a centre source hands her one
// order through SetItem whenever the heroine visits it. Her orders wait first in, first out,
// shown as a row of icons; she cooks them one at a time, carries each finished part to a free
// centre item place (her linked objects, in the order the level added them) and puts it down
// there, where it waits to be picked up.
//
// Configuration: the element "cook" of "main_center" in "config/pirate_ship/o_main_center.xml".
//
//   TPSCook cook;
//   cook.mLinked.push_back(&place101);           // the level links her places
//   cook.SetItem(order);                         // false when her queue is full
//   every frame: cook.Update(dt);
#pragma once

#include <array>
#include <list>
#include <map>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/texture.h"
#include "pirateship/sim/gameobject.h"

class TPSCook : public TPSGameObject
{
public:
    static constexpr const char* kFile = "config/pirate_ship/o_main_center.xml";
    // The two centre parts she makes; any other code is refused.
    static constexpr int kFirstCode = 100000;
    static constexpr int kSecondCode = 200000;

    enum eState
    {
        kStateIdle = 0,
        kStateCooking = 1,
        kStateDishReady = 2, // waits for a free place
        kStateCarrying = 3,
        kStateSettingDown = 4,
        kStateReturning = 5,
        kStateCount = 6, // after construction, so that the first change to idle takes effect
    };

    TPSCook();
    ~TPSCook() override;

    int GetObjectID() const override { return kPsObjectCook; }
    // Reads the configuration and the pictures; a missing file or element keeps zeros (she then
    // refuses every order), with a debug line.
    void Init() override;
    void Update(float dt) override;
    // The cook on the layer, her queue 20 up, her check marks one up.
    void SetLayer(int layer) override;
    // Queues the order's code (nothing else of it): false, nothing changed, when the queue holds
    // the maximum already (the order in hand counts) or the code is not a centre part.
    bool SetItem(TPSItemInfo item) override;
    // Moves her; her queue stays at the idle position.
    void SetPosition(const VT51::TVec2& position) override;
    // Strikes from the apprentice's wanted codes one occurrence of each queued order, then of
    // what each linked place holds.
    void FilterApprenticeList(std::vector<int>& codes) override;

    // Changes state and runs its entry actions; the current state changes nothing.
    void SetState(int state);
    // Rebuilds the icon row from the queue.
    void UpdateOrderQueue();
    // One walking step toward the target; true on arrival (at once when she stands there).
    bool MoveTo(const VT51::TVec2& target, float dt);
    // A linked place is free.
    bool PlaceForItemExists();
    // Takes the upgrade's seconds off both cooking times.
    void Upgrade();
    // While set, a dish she puts down arrives without its heart.
    void SetDenyGrandmaHearts(bool deny);

    int GetState() const { return mState; }
    const std::list<int>& GetOrders() const { return mOrders; }
    float GetTimer() const { return mTimer; }
    float GetCookTime(int code) const;
    int GetMaxOrders() const { return mMaxOrders; }
    const VT51::TVec2& GetIdlePosition() const { return mIdlePos; }
    const VT51::TVec2& GetWorkPosition() const { return mWorkPos; }
    const VT51::TVec2& GetSetDownPosition() const { return mSetDownPos; }
    const VT51::TAnimatedSpritePtr& GetCookSprite() const { return mCookSprite; }
    const VT51::TAnimatedSpritePtr& GetFirstWorkSprite() const { return mFirstWork; }
    const VT51::TAnimatedSpritePtr& GetSecondWorkSprite() const { return mSecondWork; }
    const VT51::TSpritePtr& GetCarriedDishSprite() const { return mCarriedDish; }
    const VT51::TSpritePtr& GetOrderQueueSprite() const { return mOrderQueue; }

private:
    // The entry actions of each state.
    void EnterIdle();
    void EnterCooking();
    // States 2 to 4 show her bringing the front order's part.
    void ShowCarriedDish();
    // The set-down position: the last free linked place's x at the work height.
    void RecomputeSetDownPosition();
    // Ends the set-down: the front order leaves the queue, the first free place gets the part.
    void PutDishDown();
    // The first linked place that is free; null when none is.
    TPSGameObject* FirstFreePlace();
    // The apprentice's points are full: she works faster.
    static bool ApprenticeHelps();
    // The cook's upgrade level reaches 2.
    static bool IsUpgraded();

    int mState = kStateCount;
    std::array<VT51::TAnimatedTexturePtr, kStateCount> mStateTextures;
    VT51::TAnimatedSpritePtr mCookSprite;
    VT51::TAnimatedSpritePtr mFirstWork;  // code 100000 in the making
    VT51::TAnimatedSpritePtr mSecondWork; // any other code in the making
    VT51::TSpritePtr mCarriedDish;
    VT51::TSpritePtr mOrderQueue; // holds one icon per queued order
    VT51::TTexturePtr mFirstIcon;
    VT51::TTexturePtr mSecondIcon;
    // The finished parts as she carries them: 100000, then any other code.
    VT51::TTexturePtr mFirstCarried;
    VT51::TTexturePtr mSecondCarried;
    std::map<int, float> mCookTimes;
    float mTimer = 0.0f; // cooking time left in state 1, set-down time left in state 4
    float mUpgradeTimeDecrease = 0.0f;
    VT51::TVec2 mQueuePos;
    float mIconStep = 0.0f;
    int mMaxOrders = 0; // compared unsigned with the queue length
    VT51::TVec2 mWorkSpriteOffset;
    VT51::TVec2 mCarriedDishOffset;
    int mWorkSpriteLayer = 0;
    int mCarriedDishLayer = 0;
    std::list<int> mOrders; // the front is the order in hand
    float mApprenticeFactor = 0.0f;
    VT51::TVec2 mIdlePos;
    VT51::TVec2 mWorkPos;
    VT51::TVec2 mSetDownPos;
    float mSpeed = 0.0f; // pixels per second
    float mSetDownTime = 0.0f;
};
