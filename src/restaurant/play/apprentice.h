// TLRApprentice: the heroine's helper in a restaurant level, called by the phone. For his
// working time he chooses, whenever he is idle, the next piece of preparation the open orders
// need: he answers the quality requests of stoves and burners, orders from the grannies, carries
// raw meat to the chopper and ingredients to the stations, and starts stations that need none.
// What he prepares stays where it was made, for the heroine to take. When his time is up he
// finishes his queued visits, walks off to his spot at the right edge of the walk grid and waits
// for the next call. While the level locks him he keeps his time and waits at his home cell.
//
// One per level: the level builds him right after the heroine, hands him the heroine, the
// grannies and the dish-of-the-day counters, calls Update every frame and deletes him.
#pragma once

#include <list>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/animatedtexture.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/kitchen/object.h"
#include "restaurant/kitchen/order.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/walker.h"
#include "toolkit/walkgrid.h"

class TLRDishOfTheDay;
class TLRGranny;
class TLRSimpleGranny;
class TLRJuiceGranny;
class TLRStation;

class TLRApprentice : public TLRObject
{
public:
    // His states are the heroine's, without her jukebox state.
    static constexpr int kStateStand = TLRKetta::kStateStand;
    static constexpr int kStateWalkUp = TLRKetta::kStateWalkUp;
    static constexpr int kStateWalkDown = TLRKetta::kStateWalkDown;
    static constexpr int kStateWalkLeft = TLRKetta::kStateWalkLeft;
    static constexpr int kStateWalkRight = TLRKetta::kStateWalkRight;
    static constexpr int kStateNotPlaced = TLRKetta::kStateNotPlaced; // during construction only
    static constexpr int kStates = TLRKetta::kStates;
    static constexpr int kDishCounters = 2;
    // Where he waits while locked, and where he stands while not called.
    static constexpr VT51::TPoint kHomeCell{56, 22};
    static constexpr VT51::TPoint kInactiveCell{69, 27};
    static constexpr const char* kEndSound = "audio/sfx/game_interface/prep_mode_off";

    using TLayer = TLRWalker::TLayer;

    // Fills his walk grid, reads his configuration and stands on his inactive spot.
    TLRApprentice();
    ~TLRApprentice() override;

    eObjectID GetObjectID() const override { return kObjApprentice; }
    bool IsObjectID(eObjectID id) const override { return id == GetObjectID(); }
    // He is never tapped.
    bool HitTest(const VT51::TPoint& /*point*/) override { return false; }
    void Update(float seconds) override;
    // Body 6 below the layer, the hand dish 5 below.
    void SetLayer(int layer) override;
    // Places him and his hand dish; picks his layer and scale from his y.
    void SetPosition(const VT51::TVec2& position) override;

    void SetKetta(TLRKetta* ketta) { mKetta = ketta; }
    // The level's counters, the first (index 0) and the second; none is owned.
    void SetDishOfTheDay(TLRDishOfTheDay* counter, int index = 0) { mDishOfTheDay[index] = counter; }
    // One granny of each class at most; none is owned.
    void SetGranny(TLRGranny* granny) { mGranny = granny; }
    void SetGranny(TLRSimpleGranny* granny) { mSimpleGranny = granny; }
    void SetGranny(TLRJuiceGranny* granny) { mJuiceGranny = granny; }

    // ---- walking ----
    // Reads "config/{world}/c_ketta.xml" (his keys and "helper_layers"), loads his pictures.
    void Init();
    void InitPathPoints();
    bool CalcPath(const VT51::TPoint& target);
    void Move(float seconds);
    void MoveToHome();
    void MoveToInactive();
    void SetState(int state);

    // ---- work ----
    // Queues an object to visit; ignored while locked and for null.
    void AddObject(TLRObject* object);
    // Chooses the next preparation the open orders need and queues its objects (at most two);
    // walks home when nothing is to be done.
    void PrepareQueue();
    // The first source (or minced-meat tray with portions) of the product joins the queue.
    bool QueueSource(eProduct product);
    // Raw meat and the first idle meat chopper join the queue.
    bool QueueMeatChopper();
    // Drops what the heroine holds, the grannies make, the stations hold or make and the
    // counters hold.
    void FilterProducts(TLROrder& order) const;
    void FilterStationProducts(TLROrder& order) const;
    // One visit; false when it did nothing.
    bool ProcessObject(TLRObject* object);
    void Action();
    // Drops the queue and whatever his hand holds.
    void FalseCheckpoint();
    void UpdateDishes();

    // ---- read-back ----
    TLRKetta* GetKetta() const { return mKetta; }
    TLRDishOfTheDay* GetDishOfTheDay(int index = 0) const { return mDishOfTheDay[index]; }
    TLRGranny* GetGranny() const { return mGranny; }
    TLRSimpleGranny* GetSimpleGranny() const { return mSimpleGranny; }
    TLRJuiceGranny* GetJuiceGranny() const { return mJuiceGranny; }
    int GetState() const { return mState; }
    const TLRDish& GetHand() const { return mHand; }
    TLRDish& Hand() { return mHand; }
    const std::list<TLRObject*>& GetQueue() const { return mQueue; }
    TLRObject* GetTarget() const { return mTarget; }
    const TWalkPath& GetPath() const { return mWalker.GetPath(); }
    float GetSpeed() const { return mSpeed; }
    float GetWorkingTime() const { return mWorkingTime; }
    float GetWorkingTimeLeft() const { return mWorkingTimeLeft; }
    bool IsWorking() const { return mWorking; }
    const VT51::TAnimatedSpritePtr& GetBodySprite() const { return mBody; }
    TWalkGrid& WalkGrid() { return mWalker.Grid(); }

private:
    void ReadConfiguration(const VT51::TiXmlElement* root);
    bool ProcessStation(TLRStation* station);
    // Takes the product from a source or tray into his empty hand.
    bool TakeProduct(TLRObject* object, eProduct product, bool fromTray);
    // Queues the station (after its ingredient's source) for the first product of the raw order
    // it can start now.
    bool QueueStation(TLRStation* station, const TLROrder& raw);
    // The queue's next object becomes the target; he heads for its control point.
    void TakeNextTarget();
    void Leave();

    VT51::TAnimatedTexturePtr mBodyTextures[kStates][2];
    VT51::TAnimatedSpritePtr mBody;
    int mState = kStateNotPlaced;
    bool mWorking = false;
    float mSpeed = 0.0f;
    VT51::TVec2 mCenterOffset;
    VT51::TVec2 mHandBaseOffset;
    VT51::TVec2 mHandOffsets[kStates];
    int mConfiguredLayer = 0;
    TLRWalker mWalker;
    std::list<TLRObject*> mQueue;
    TLRObject* mTarget = nullptr;
    TLRKetta* mKetta = nullptr;
    TLRGranny* mGranny = nullptr;
    TLRSimpleGranny* mSimpleGranny = nullptr;
    TLRJuiceGranny* mJuiceGranny = nullptr;
    TLRDishOfTheDay* mDishOfTheDay[kDishCounters] = {nullptr, nullptr};
    TLRDish mHand;
    TLRDishVisual mHandVisual;
    float mWorkingTime = 0.0f;
    float mWorkingTimeLeft = 0.0f;
    VT51::TVec2 mHomePoint;
};
