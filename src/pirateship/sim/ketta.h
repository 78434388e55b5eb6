// TPSKetta: the heroine of the pirate-ship restaurant (world 1), the figure the player drives.
// The level appends every tapped object it does not handle itself to her queue (AddObject);
// each frame she takes the next one, finds a path on the level's walk grid to its control point,
// walks it corner by corner and, on arrival, serves it with her two hands (right hand filled
// first). What she holds, and will hold after her planned visits, makes the matching orders of
// the tables and of the car at the drive-up window blink.
//
// One per level: the level creates her, gives her the trash bin, the drive-up window and her
// serving targets (the tables and the window), calls Update every frame and deletes her.
//
//   TPSKetta* ketta = new TPSKetta();       // reads "config/{world}/c_ketta.xml", stands at (23, 15)
//   ketta->SetTrashBin(bin); ketta->SetCarWindow(window); ketta->AddCustomerPlace(table);
//   ketta->AddObject(station);              // a tap: she walks there on the next frames
//   every frame: ketta->Update(dt);
//
// The walking (queue, path, states, placement) is in ketta.cpp and kettawalk.cpp, the arrival and
// the hands in kettahands.cpp, the order hints in kettahints.cpp.
#pragma once

#include <array>
#include <list>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/animatedtexture.h"
#include "ox/rect.h"
#include "ox/vectors.h"
#include "pirateship/sim/gameobject.h"
#include "toolkit/handsfulllabel.h"
#include "toolkit/refusalsign.h"
#include "toolkit/walker.h"
#include "toolkit/walkgrid.h"

class TPSCarPlace;
class TPSItem;

namespace VT51 {
class TiXmlElement;
}

class TPSKetta : public TPSGameObject
{
public:
    // Her animation states are the walker's headings; walking left shows the walking-right
    // pictures mirrored.
    enum eState
    {
        kStateStand = TWalker::kHeadingNone,
        kStateWalkUp = TWalker::kHeadingUp,
        kStateWalkDown = TWalker::kHeadingDown,
        kStateWalkLeft = TWalker::kHeadingLeft,
        kStateWalkRight = TWalker::kHeadingRight,
    };
    static constexpr int kStates = 5;
    static constexpr int kHandCounts = 3; // 0, 1 or 2 occupied hands
    static constexpr int kRight = 0;      // the first hand
    static constexpr int kLeft = 1;       // the second hand

    // A depth band: the first band whose y lies below her picture gives its layer.
    using TLayer = TWalker::TLayer;

    // Reads the walk grid, makes her two hand items, reads her configuration, stands at the
    // centre of cell (23, 15) and joins the overlay.
    TPSKetta();
    ~TPSKetta() override;

    int GetObjectID() const override { return kPsObjectKetta; }
    // Reads "config/{world}/c_ketta.xml": speeds, bonus, hand offsets, depth bands, pictures.
    void Init() override;
    // One frame: the hands-full label, the order hints, the speed bonus, then walk, arrive or
    // start the next queued visit.
    void Update(float dt) override;
    // Picture on the layer; bonus effect and hand items one above.
    void SetLayer(int layer) override;
    // Places her picture, bonus effect and hand items; picks her depth band and her scale.
    void SetPosition(const VT51::TVec2& position) override;
    // Removes from the apprentice's wanted codes what her hands already carry.
    void FilterApprenticeList(std::vector<int>& codes) override;
    // The base's own item (always empty for her); GetItem(int) reads her hands.
    using TPSGameObject::GetItem;
    // 0 the right hand's item, 1 the left hand's, 2 an empty item.
    virtual TPSItemInfo GetItem(int index);

    // ---- tap queue, walk grid and path finding ----

    // A tap: a non-null object joins the queue (twice when tapped twice) and the check marks
    // are renumbered; null only renumbers. A lesson's lock holds back the objects tapped, never
    // the queue: a tap while she walks is queued whether she is locked or not. The tap was made
    // at the point (by default the object's position), where the sign shows if it is refused.
    void AddObject(TPSGameObject* object);
    void AddObject(TPSGameObject* object, const VT51::TVec2& tappedAt);
    // A tap that the game or a lesson refuses: the refusal sign shows where it was made. Her
    // queue of taps goes on as it was.
    void Refuse(const VT51::TVec2& where) { mRefusal.Show(where); }
    // A table or the drive-up window she serves; null is ignored.
    void AddCustomerPlace(TPSGameObject* place);
    void SetTrashBin(TPSGameObject* trashBin) { mTrashBin = trashBin; }
    void SetCarWindow(TPSCarPlace* carWindow) { mCarWindow = carWindow; }
    // Abandons queue, target and path; she stands where she is.
    void DropChain();
    // Drops the check marks and the queue; the target and the path stay.
    void FalseCheckpoint();
    // Hides the check marks of the target and of every queued object.
    void ClearCheckMarks();
    // Numbers the pending visits: the target 1, then the queue in order.
    void ResetCheckMarks();
    // Replaces the path by the way from her cell to the goal cell; false (empty path) when the
    // goal cannot be reached.
    bool CalcPath(const VT51::TPoint& goal);
    // Walks along the path: picks the direction on one frame, steps on the next ones and lands
    // exactly on each corner.
    void Move(float dt);
    // Enters an animation state: picture by state and occupied hands, mirrored walking left.
    void SetState(int state);
    // Shows "hands_full" above her for the configured time, then fades it out.
    void ShowFullHandsFeedback();
    // Why a visit to a guest's table or the car at the window served nothing while the guest
    // waits for food, for the refusal sign's note: what the dish in a hand still lacks for an
    // order ("refusal_not_finished"), what the guest wants instead of what she carries
    // ("refusal_not_ordered") or brings nothing for ("refusal_bring"); empty when the dish is
    // the very one ordered (the guest is not ready for it) or nobody waits for food there.
    VT51::str WhyNotTaken(TPSGameObject* place) const;
    // Upgrade level 2 and above bin dirty dishes on the spot; level 3 walks faster.
    void Upgrade();
    // The walk grid from the level's walk-grid element.
    void InitPathPoints();

    // ---- arrival at objects and the two hands ----

    // The arrival at the target: serve it, drop the queue when nothing happened.
    void Action();
    // Serves an object with the given hands; a trial changes nothing but the two hands.
    bool ProcessObject(TPSGameObject* object, TPSItemInfo& first, TPSItemInfo& second, bool trial);
    // Whether a visit to the object now, with what her hands hold, would do something (a trial:
    // nothing changes).
    bool CanServe(TPSGameObject* object);
    // Whether a visit to the object now would hand over something she holds (a dish to a guest,
    // say), not only take something from it (a trial: nothing changes).
    bool WouldHandOver(TPSGameObject* object);
    // Puts an offered item into the hands, combining where it fits.
    bool TakeItem(TPSItemInfo& first, TPSItemInfo& second, TPSItemInfo offered, bool unused);
    // Whether the added item may join the held one.
    bool Stackable(TPSItemInfo held, TPSItemInfo added);
    // Her dirty plates and glasses fly into the bin (or are simply gone without one); any other
    // item stays in her hands.
    void BinDirtyDishes();
    // Whether some serving target or the car at the window ordered what the code can grow into.
    bool ItemIsOrdered(int code);
    bool DoCheckItemIsOrdered(int order, int code);
    // Whether some serving target's order needs that raw food.
    bool OrdersContainRawItem(int raw);
    // The codes in her hands that no open order (a seated guest's, the car's up to three) waits
    // for, 0 for a hand that holds nothing or something wanted: dirty dishes and burnt food, and
    // food or drink that neither is nor grows into an order nor is raw food an order needs. Two
    // held items that only one order could take: the second is not wanted. Tools and photos
    // always count as wanted.
    std::array<int, 2> UnwantedHeld();
    bool ExactSameRawMaterials(int part, int raw);
    // Raises the mood of every seated guest at the tables.
    void IncreaseMood(int amount);
    bool HasItem(int code);
    // Occupied hands (0 to 2); with skipDirty a hand holding a dirty dish does not count.
    int ItemCount(bool skipDirty);
    // Appends the components of a code.
    void DecomposeOrder(std::list<int>& codes, int code);

    // ---- order hints ----

    // Recomputes the blinking of every serving target from her hands and planned visits.
    void SetOrdersBlink();
    // Every serving target that wants the code starts blinking.
    void BlinkOn(int code);
    // Every serving target that wants the code stops blinking.
    void BlinkOff(int code);

    // ---- read-back ----

    int GetState() const { return mState; }
    const VT51::TAnimatedSpritePtr& GetSprite() const { return mSprite; }
    const VT51::TAnimatedSpritePtr& GetBonusSprite() const { return mBonusSprite; }
    const VT51::TVec2& GetDirection() const { return mWalker.GetDirection(); }
    float GetSpeed() const { return mSpeed; }
    // Pixels per second of the next step: the speed with the bonus and apprentice factors.
    float GetStepSpeed() const;
    float GetBonusLeft() const { return mBonusLeft; }
    const VT51::TVec2& GetHandOffset(int state, int hand) const { return mHandOffsets[state][hand]; }
    const TWalkGrid& GetGrid() const { return mWalker.GetGrid(); }
    TWalkGrid& Grid() { return mWalker.Grid(); }
    const TWalkPath& GetPath() const { return mWalker.GetPath(); }
    const std::vector<TLayer>& GetLayers() const { return mWalker.GetLayers(); }
    const std::list<TPSGameObject*>& GetServingTargets() const { return mServingTargets; }
    const std::list<TPSGameObject*>& GetQueue() const { return mQueue; }
    TPSGameObject* GetTarget() const { return mTarget; }
    TPSItem* GetHand(int hand) const { return hand == kRight ? mRightHand : mLeftHand; }
    bool IsAutoDishes() const { return mAutoDishes; }
    const THandsFullLabel& GetFullLabel() const { return mFullLabel; }
    // The cross shown over an object at which a visit could not be carried out.
    const TRefusalSign& GetRefusalSign() const { return mRefusal; }

private:
    // The apprentice is on duty: the level's apprentice points reached their goal.
    bool ApprenticeOnDuty() const;
    void ReadConfiguration(const VT51::TiXmlElement* root);
    void UpdateBonus(float dt);
    // The next queued object becomes the target; she heads for its control point.
    void StartNextVisit();

    // ---- pictures ----
    // Walking and standing pictures, state * 3 + occupied hands.
    VT51::TAnimatedTexturePtr mAnims[kStates * kHandCounts];
    VT51::TAnimatedSpritePtr mSprite;
    // The speed-bonus effect above her, hidden unless a bonus runs.
    VT51::TAnimatedSpritePtr mBonusSprite;
    int mState = kStateStand;

    // ---- walking ----
    // The walking direction is the walker's (mWalker below).
    float mSpeed = 0.0f;         // "speed", pixels per second
    float mUpgradedSpeed = 0.0f; // "upg_speed_increase": the speed at upgrade level 3
    VT51::TVec2 mSpriteOffset;   // (0, "center_pos_off_y")
    VT51::TVec2 mHandScale;      // ("hand_pos_off_x", "hand_pos_off_y")
    // Per state, the right-hand and the left-hand item offset from her position.
    VT51::TVec2 mHandOffsets[kStates][2];

    // ---- speed bonus and apprentice ----
    float mBonusTime = 0.0f; // "speed_bonus_time"
    float mBonusLeft = 0.0f; // seconds of bonus left
    float mBonusModifier = 1.0f;
    float mApprenticeModifier = 1.0f;

    // ---- grid, path, direction, depth ----
    // Her copy of the walk grid, the points still to walk to (nearest first), the walking
    // direction ((1,0), (-1,0), (0,1), (0,-1), or (0,0) between segments and at rest) and the
    // depth bands in file order.
    TWalker mWalker;

    // ---- visits (none owned) ----
    // The tables and the drive-up window, in the order they were added.
    std::list<TPSGameObject*> mServingTargets;
    // Tapped objects still to visit, in tap order, and where each tap was made (a refused visit
    // shows its sign there).
    std::list<TPSGameObject*> mQueue;
    std::list<VT51::TVec2> mQueuedAt;
    TPSGameObject* mTarget = nullptr;
    VT51::TVec2 mTargetAt;
    TPSGameObject* mTrashBin = nullptr;
    TPSCarPlace* mCarWindow = nullptr;

    // ---- hands (owned) ----
    TPSItem* mRightHand = nullptr;
    TPSItem* mLeftHand = nullptr;
    // Dirty dishes go straight to the trash bin (upgrade level 2 and above).
    bool mAutoDishes = false;

    // ---- hands-full label ----
    // The label, whether it is fading and its display time ("full_hands_display").
    THandsFullLabel mFullLabel;
    TRefusalSign mRefusal;

    // ---- her arrival at an object, step by step (kettahands.cpp) ----
    // The fallback at a food holder, the bonus and the dish disposal of an item she took, the
    // cola and glass rules, combining a part with a hand, the hand pictures.
    bool TakeFromHolder(TPSGameObject* holder, const TPSItemInfo& held, TPSItemInfo& right, TPSItemInfo& left,
                        bool trial);
    void TookFrom(TPSGameObject* object, const TPSItemInfo& offered);
    void StartSpeedBonus();
    void BinDirtyDish(int code);
    bool TakeCola(TPSItemInfo& right, TPSItemInfo& left, const TPSItemInfo& cola);
    bool TakeGlass(TPSItemInfo& right, TPSItemInfo& left);
    bool Combine(TPSItemInfo& right, TPSItemInfo& left, const TPSItemInfo& offered);
    static void MergeInto(TPSItemInfo& hand, const TPSItemInfo& offered, int part);
    static void ShowInHand(TPSItem& hand, const TPSItemInfo& item);
};
