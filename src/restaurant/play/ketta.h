// TLRKetta: the heroine of the restaurant levels of worlds 2 to 6, the figure the player drives.
// The level appends every tapped, unlocked object to her queue (AddObject); each frame she takes
// the next one, walks the level's walk grid to its control point one axis at a time, and acts on
// it on arrival with her two hands (right hand filled first): takes products, cooks at stations,
// combines by recipe, serves guests, clears tables, throws away. What she holds, and what she
// will hold after the queued visits, makes the matching waiting orders blink.
//
// One per level: the level constructs her (after the cooking manager, whose orders-changed event
// she listens to), registers the seats and the car window (AddCustomerPlace), sets her trash bin,
// calls Update every frame and deletes her with its other objects.
//
//   TLRKetta* ketta = new TLRKetta();      // reads "config/{world}/c_ketta.xml", stands at (23, 15)
//   ketta->SetTrashbin(bin); ketta->AddCustomerPlace(seat);
//   ketta->AddObject(source);              // a tap; she walks there on the next frames
//   every frame: ketta->Update(dt);
//
// A visit that cannot be carried out (nothing to take, a dish nobody at the table wants) is said
// with a shaking cross over its object and drops only itself: the taps queued after it go on.
#pragma once

#include <list>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/animatedtexture.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/kitchen/object.h"
#include "restaurant/kitchen/order.h"
#include "restaurant/play/walker.h"
#include "toolkit/handsfulllabel.h"
#include "toolkit/refusalsign.h"
#include "toolkit/spritetext.h"
#include "toolkit/timer.h"
#include "toolkit/walkgrid.h"

class TLRStation;
class TLRCarPlace;
class TLRCustomerPlace;
class TLRTrashbin;

class TLRKetta : public TLRObject
{
public:
    enum eState
    {
        // Standing and walking are the walker's headings.
        kStateStand = TLRWalker::kHeadingNone,
        kStateWalkUp = TLRWalker::kHeadingUp,
        kStateWalkDown = TLRWalker::kHeadingDown,
        kStateWalkLeft = TLRWalker::kHeadingLeft,
        kStateWalkRight = TLRWalker::kHeadingRight,
        kStateNotPlaced = 5, // right after construction only
        kStateJukebox = 6,   // working the jukebox: hands look empty
    };
    static constexpr int kStates = 5;     // states with a body texture row and hand offsets
    static constexpr int kHandCounts = 3; // 0, 1 or 2 full hands
    static constexpr int kRight = 0;
    static constexpr int kLeft = 1;

    // The first record whose y lies below her feet gives her drawing layer.
    using TLayer = TLRWalker::TLayer;

    // Fills the walk grid from the level's path element, reads her configuration, stands at the
    // centre of cell (23, 15) ((26, 15) in world 4), joins the overlay and listens to the cooking
    // manager's orders-changed event (when there is a manager).
    TLRKetta();
    ~TLRKetta() override;

    eObjectID GetObjectID() const override { return kObjKetta; }
    bool IsObjectID(eObjectID id) const override { return id == GetObjectID(); }
    // One frame: the hands-full message, the speed power-up, then walk, act or take the next
    // queued object.
    void Update(float seconds) override;
    // Body on the layer, speed mark and hand dishes one above.
    void SetLayer(int layer) override;
    // Places her, her sprites and her hand dishes; picks her layer and her scale from her y.
    void SetPosition(const VT51::TVec2& position) override;

    // ---- walking ----

    // Reads "config/{world}/c_ketta.xml": speeds, power-up, hand offsets, star levels, layers;
    // loads the body textures and makes the sprites.
    void Init();
    // The walk grid from the path element of the level being played.
    void InitPathPoints();
    // Replaces the path by the way from her cell to the target cell; false (empty path) when
    // there is none.
    bool CalcPath(const VT51::TPoint& target);
    // Walks along the path: picks the direction on one frame, steps on the next, lands exactly on
    // each waypoint.
    void Move(float seconds);
    // Enters a state: body texture by state and full hands, mirror for walking left, timeline.
    void SetState(int state);
    int GetState() const { return mState; }
    // Upgrade level 2 and 3 throw dirty dishes away on the spot; level 3 walks faster.
    void Upgrade();

    // ---- service (queue, visits, hands, blinking, power-ups) ----

    // A tapped object joins the queue (null only renumbers the marks). The tap was made at the
    // point (by default the middle of the object's touch area), where the sign shows if the
    // visit is refused.
    void AddObject(TLRObject* object);
    void AddObject(TLRObject* object, const VT51::TVec2& tappedAt);
    // The cross where a tap or a drop could not be carried out (the level's refusals: a locked
    // object, a party no seat there takes), with a note saying why when there is one.
    void Refuse(const VT51::TVec2& where, const VT51::str& why = VT51::str()) { mRefusal.Show(where, why); }
    // Where the jukebox she last started was tapped: its sign shows there if she leaves it early.
    const VT51::TVec2& GetJukeboxTappedAt() const { return mJukeboxAt; }
    // A table seat or the car window she may serve; null is ignored.
    void AddCustomerPlace(TLRObject* place);
    void SetTrashbin(TLRTrashbin* trashbin) { mTrashbin = trashbin; }
    // Hides the check marks of the target and of every queued object.
    void ClearCheckMarks();
    // Numbers the marks again: the target 1, then the queue in order.
    void ResetCheckMarks();
    // Drops the queue, not the target (the drop gesture's first half).
    void FalseCheckpoint();
    // Drops queue, target and path; she stops where she is.
    void DropChain();
    // Her arrival at the target: one visit, then the target is done; a visit that does nothing
    // shows the refusal cross where the target was tapped, with a note saying why.
    void Action();
    // What the refusal sign's note says for a refused visit of the object (ketta_refusals.cpp):
    // what a dish lacks for the guest waiting there, what a hand must hold before a product, full
    // hands, a station not done; empty when the cross says it all.
    VT51::str WhyRefused(TLRObject* object) const;
    // The visit of one object; a dry run works on the planned hands and changes no object.
    bool ProcessObject(TLRObject* object, bool dryRun);
    bool ProcessStation(TLRStation* station, bool dryRun);
    bool TakeFromStation(TLRStation* station, bool dryRun);
    bool ProcessCustomer(TLRCustomerPlace* place, bool dryRun);
    // A table's seat, or the other seat of its table when there is nothing to do at it: a tap on
    // a table serves or clears the guest whose order or dish it is.
    bool ProcessTable(TLRCustomerPlace* place, bool dryRun);
    // The other seat of the seat's table among the places she serves; null when there is none.
    TLRCustomerPlace* TableMateOf(const TLRCustomerPlace& seat) const;
    // Not empty, not spiced, nothing that never takes chili, and something that does.
    static bool CanTakeChili(const TLRDish& dish);
    // The order keeps only the products neither hand holds.
    void FilterProducts(TLROrder& order) const;
    // A hand holds exactly a dirty plate or a dirty glass.
    bool HaveDirtyItems() const;
    // Her dirty plates and glasses fly into the bin (or are simply gone without one); any other
    // dish stays in her hands.
    void BinDirtyDishes();
    // Moves the left dish to an empty right hand (real and planned hands) and shows the hands.
    void UpdateDishes();
    // Blinks the orders she holds or will hold after her target and queued visits.
    void UpdateOrdersBlink();
    void ResetOrdersBlink();
    // Blinks the waiting orders equal to the given one.
    void Blink(const TLROrder& order);
    // Hearts power-up: every seated guest's mood rises by 4.
    void HeartUp();
    // Speed power-up: faster walking for the configured time.
    void SpeedUp();

    // ---- read-back ----

    const TLRDish& GetHand(int hand) const { return mHands[hand]; }
    TLRDish& Hand(int hand) { return mHands[hand]; }
    const TLRDish& GetPlannedHand(int hand) const { return mPlannedHands[hand]; }
    const TWalkPath& GetPath() const { return mWalker.GetPath(); }
    const std::list<TLRObject*>& GetQueue() const { return mQueue; }
    TLRObject* GetTarget() const { return mTarget; }
    const VT51::TVec2& GetMoveDirection() const { return mWalker.GetDirection(); }
    float GetSpeed() const { return mSpeed; }
    // Pixels per second of the next step: the speed with the power-up and apprentice factors.
    float GetStepSpeed() const;
    float GetSpeedBonusTimeLeft() const { return mSpeedBonusTimeLeft; }
    bool IsAutoTrash() const { return mAutoTrash; }
    const std::vector<int>& GetStarLevels() const { return mStarLevels; }
    const std::vector<TLayer>& GetLayers() const { return mWalker.GetLayers(); }
    const TWalkGrid& GetWalkGrid() const { return mWalker.GetGrid(); }
    TWalkGrid& WalkGrid() { return mWalker.Grid(); }
    const VT51::TAnimatedSpritePtr& GetBodySprite() const { return mBody; }
    const VT51::TAnimatedSpritePtr& GetSpeedBonusSprite() const { return mSpeedBonus; }
    const std::shared_ptr<TSpriteText>& GetHandsFullMessage() const { return mHandsFull.GetSprite(); }
    const TRefusalSign& GetRefusalSign() const { return mRefusal; }
    const TLRDishVisual& GetHandVisual(int hand) const { return mHandVisuals[hand]; }
    const VT51::TVec2& GetHandOffset(int state, int hand) const { return mHandOffsets[state][hand]; }
    const VT51::TVec2& GetCenterOffset() const { return mCenterOffset; }

private:
    // Taking a product from a source, place, blender or the minced-meat tray.
    bool TakeProduct(TLRObject* object, bool dryRun);
    bool VisitHolder(TLRObject* holder, bool dryRun);
    bool VisitDishOfTheDay(TLRObject* counter, bool dryRun);
    bool VisitChili(TLRObject* chili);
    // Offers both hands' dishes to the car at the window; false when it takes neither (or no
    // car is there).
    bool ServeCar(TLRCarPlace* window);
    // The power-up's fly text above her.
    void PowerUpMessage(const char* label);
    // Why a table or the car window took no dish: what the dish she carries lacks, that it is not
    // what was ordered, or what to bring when she carries none.
    VT51::str WhyNotServed(TLRObject* place) const;
    // The hands a visit works on: the real ones, or the planned ones on a dry run.
    TLRDish* HandsFor(bool dryRun) { return dryRun ? mPlannedHands : mHands; }
    void ReadConfiguration(const VT51::TiXmlElement* root);
    void PlaceHandVisuals(int state);
    void UpdateSpeedBonus(float seconds);
    bool ApprenticePointsFull() const;
    // The queue's next object becomes the target; she heads for its control point.
    void TakeNextTarget();

    VT51::TAnimatedTexturePtr mBodyTextures[kStates][kHandCounts];
    VT51::TAnimatedSpritePtr mBody;
    VT51::TAnimatedSpritePtr mSpeedBonus;
    int mState = kStateNotPlaced;
    float mSpeed = 0.0f;
    float mUpgradedSpeed = 0.0f;
    VT51::TVec2 mCenterOffset;
    VT51::TVec2 mHandBaseOffset;
    VT51::TVec2 mHandOffsets[kStates][2];
    float mSpeedBonusDuration = 0.0f;
    float mSpeedBonusTimeLeft = 0.0f;
    float mSpeedBonusFactor = 1.0f;
    float mApprenticeSpeedFactor = 1.0f;
    TLRWalker mWalker;
    std::list<TLRObject*> mServingPlaces;
    std::list<TLRObject*> mQueue;
    std::list<VT51::TVec2> mQueuedAt; // where each queued tap was made
    TLRObject* mTarget = nullptr;
    VT51::TVec2 mTargetAt;
    VT51::TVec2 mJukeboxAt;
    TLRTrashbin* mTrashbin = nullptr;
    TLRDish mHands[2];
    TLRDish mPlannedHands[2];
    TLRDishVisual mHandVisuals[2];
    bool mDelivering = false;
    bool mAutoTrash = false;
    THandsFullLabel mHandsFull;
    TRefusalSign mRefusal;
    std::vector<int> mStarLevels;
};
