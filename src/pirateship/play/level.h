// TPSLevel: the pirate-ship level (world 1). The game window makes one per level; every world
// object reaches it through m_this (null outside a level, as in the shop's room preview).
//
// The constructor builds the whole shift in one go from the current level element of TUserData,
// the world's object files under "config/pirate_ship/" and the player's upgrades: the tables, the
// room, the heroine, the cook, the stations and supplies the kitchen has, the trash bin, the
// drive-up window and the waiting line, all owned by the object list, which is also the update
// order and the order in which a touch finds its object (tables first, the waiting line last).
// The apprentice is owned apart. The destructor takes it all down, effects included.
//
//   TPSLevel level;                          // the game window, at every level start
//   level.Update(timer.GetTickTime());       // every frame (a step of 0 changes nothing)
//   level.OnMouseDown(point);                // taps: drag a party or queue a visit
//   if (level.Finished()) ...                // time up, the ship empty, no dirty dish in hand
//
// The simulation (guests, tables, stations) calls only the dish-of-the-day operations; it never
// links the play library, so its tests link a recording stand-in for them.
//
//   if (TPSLevel* level = TPSLevel::m_this; level && level->ReserveDishOfTheDay()) ...
//
// The operations live in five files: level_build.cpp (construction, tables, equipment,
// destruction), level_locks.cpp (tutorial locks, protections, actions, queries, the numbered
// reads), level_update.cpp (frame update, announcements, the dish-of-the-day sign, end of shift,
// touch areas, DropChain), level_input.cpp (touches, cursor, highlights) and level_dishday.cpp
// (the portions, which the simulation calls back).
#pragma once

#include <list>
#include <vector>

#include "ox/rect.h"
#include "toolkit/closinghint.h"
#include "toolkit/closingtidyup.h"
#include "toolkit/storage.h"

namespace VT51 {
class TiXmlElement;
}

class TLevelData;

class TPSGameObject;
class TPSRoom01;
class TPSKetta;
class TPSKettaApprentice;
class TPSCook;
class TPSCoffeeSt;
class TPSColaSt;
class TPSMainSt;
class TPSItemPlace;
class TPSTrashSt;
class TPSCustomerQueue;
class TPSCustomerPlace;
class TPSCustomer;
class TPSSupplySt;
class TPSHolderSt;
class TPSDishDaySupplySt;
class TPSCarPlace;

class TPSLevel : public TSingleton<TPSLevel>
{
public:
    // ---- construction and teardown (level_build.cpp) ----
    // Builds the whole level from the current level element, the object files and the upgrades.
    TPSLevel();
    // Deletes every object and the apprentice, the kitchen order list, the table list and every
    // live effect; withdraws the script function "DirectorDecreaseMood".
    ~TPSLevel() override;
    TPSLevel(const TPSLevel&) = delete;
    TPSLevel& operator=(const TPSLevel&) = delete;

    // The tables of the level element's "places", in document order: each goes to the front of
    // the object list and the back of the table list. Called once by the constructor.
    void Init();
    // The level's equipment minima: the apprentice's points goal, then every "is_" key raises
    // its upgrade (never lowers it; a value above the key's highest is ignored). Called once by
    // the constructor.
    void InitLevelData();

    // ---- frame, announcements, end of shift, touch areas (level_update.cpp) ----
    // One frame of dt seconds; a step of exactly 0 changes nothing.
    void Update(float dt);
    // Time up, no flying effect, no guest, no car, no dirty dish in the heroine's hands (or the
    // finish was forced).
    bool Finished() const;
    // Every object's touch area, while the developer key has them shown.
    void DrawTouchAreas();

    // ---- touches, cursor, highlights (level_input.cpp); each touch answers true ----
    bool OnMouseMove(const VT51::TPoint& point);
    // The object a tap at the point reaches: a dish waiting on the cook's counter where it is
    // drawn (in front of the middle table), else the first object of the list whose touch area
    // holds the point (for a seat, the seat of its table the tap is meant for), else the counter
    // whose touch area holds it; null over the floor.
    TPSGameObject* ObjectUnder(const VT51::TPoint& point) const;
    // The seat of a barrel table that a tap at the point on one of its two seats is meant for, of
    // those a lesson does not hold back: the seat of the guest drawn there (the upper of the two)
    // when the heroine can serve her; else the seat to which she would hand over what she holds;
    // else the one she can serve now (the one hit first); else the one with a guest or its
    // dishes; else the seat hit, else its partner; null when the lesson holds both back.
    TPSCustomerPlace* SeatForTap(TPSCustomerPlace& seat, const VT51::TPoint& point) const;
    // An object a lesson holds back is drawn at the point (a tap there shows the refusal sign).
    bool LockedObjectUnder(const VT51::TPoint& point) const;
    bool OnMouseDown(const VT51::TPoint& point);
    bool OnMouseUp(const VT51::TPoint& point);
    // Grab, open, click or arrow, loaded only when the picture changes.
    void UpdateCursor();
    // Lights (on) or unlights the sources of every component of the order's item code.
    void HighLightOrder(int code, bool on);
    // Appends the components of an item code: 4, 5, 6, 9 themselves; above 100 the millions,
    // hundred-thousands, ten-thousands and thousands parts of code - 100 that are not zero.
    static void DecomposeOrder(std::list<int>& components, int code);

    // ---- dish of the day (level_dishday.cpp; the sign in level_update.cpp) ----
    // The level has a dish-of-the-day counter and fewer portions are reserved than it holds;
    // changes nothing.
    bool CanChangeOrder() const;
    // Reserves one portion of the dish of the day; false when none is left to reserve.
    bool ReserveDishOfTheDay();
    // Gives one reservation back; never below none.
    void FreeDishOfTheDay();
    // Lights the room's dish-of-the-day sign while the kitchen's orders hold the counter's dish.
    void UpdateHighlightDishDay();

    // ---- tutorial locks on single objects (level_locks.cpp); true locks, false unlocks ----
    // An object the level lacks is left alone.
    void SetLockKetta(bool lock);
    void SetLockDessert(bool lock);
    void SetLockDishDay(bool lock);
    void SetLockIce(bool lock);
    void SetLockCola(bool lock);
    void SetLockBatter(bool lock);
    void SetLockLeftSt(bool lock);
    void SetLockRightSt(bool lock);
    void SetLockRawRice(bool lock);
    void SetLockRawMeat(bool lock);
    void SetLockCookPizza(bool lock);
    void SetLockTakePizza(bool lock);
    void SetLockTrashbin(bool lock);
    // While a lesson runs: the bin, even locked, takes what her hands hold that no order waits
    // for (so a step that waits for empty hands can end); off: the lock is the whole answer.
    void LetBinTakeUnwanted(bool let);
    void SetLockCustomerQueue(bool lock);

    // ---- tutorial locks on groups (level_locks.cpp) ----
    // Every object of the object list (not the apprentice).
    void SetLockAll(bool lock);
    // The first count tables (all when more, none when 0 or less).
    void SetLockCustomerPlaces(bool lock, int count);
    // Every table with a guest, and the drive-up window.
    void SetLockCustomers(bool lock);
    void SetLockEatingCustomers(bool lock);
    void SetLockPayingCustomers(bool lock);
    void SetLockDirtyPlates(bool lock);
    // The first count parties of the waiting line.
    void SetLockCustomersInQueue(bool lock, int count);

    // ---- protections (level_locks.cpp) ----
    void SetDenyGrandmaHearts(bool deny);
    void SetLeftStDenyLoseHeart(bool deny);
    void SetRightStDenyLoseHeart(bool deny);
    void SetLeftStDenyOverCook(bool deny);
    void SetRightStDenyOverCook(bool deny);
    // Seated guests, then the waiting parties.
    void SetCustomersDenyOrder(bool deny);
    void SetCustomersDenyDecreaseMood(bool deny);
    // Every seated guest whose order is the dessert.
    void SetDessertCustomerWantDessert(bool want);

    // ---- actions (level_locks.cpp; DropChain in level_update.cpp) ----
    void ForceNextCustomer(int count);
    // The heroine abandons her queue of taps.
    void DropChain();
    void RemovePlanks();
    // Every seated guest not leaving loses 2 mood; also the script function of that name.
    void DirectorDecreaseMood();

    // ---- queries (level_locks.cpp); false (0) when the object asked about is absent ----
    bool IsMorvaCooking() const;
    bool IsPizzaReady() const;
    bool IsRiceReady() const;
    bool IsMeatReady() const;
    bool IsLeftOperationRequested() const;
    bool IsRightOperationRequested() const;
    bool IsMainLeftEmpty() const;
    bool IsMainRightEmpty() const;
    bool IsColaPreparing() const;
    bool IsColaReady() const;
    bool IsIceTaken() const;
    bool IsRawRight2Taken() const;
    int ItemsKettaHas_Count(bool flag) const;
    bool IsCustomerGrabbed() const;
    bool IsCustomerQueueEmpty() const;
    bool IsCarAppeared() const;
    bool IsCustomerSpawnRequiredLvl1() const;
    bool IsItemOrdered(int code) const;
    bool IsCustomerSitting() const;
    bool IsRequestingPhoto() const;
    bool CelebrityPowerUp() const;
    bool CustomersGone() const;
    bool CustomersPayed() const;
    bool CustomersFinishedEating() const;
    bool IsCustomerColorMatch() const;

    // ---- developer and tutorial switches ----
    // The level clock stops (tutorials).
    void SetTimeFrozen(bool frozen) { mTimeFrozen = frozen; }
    bool IsTimeFrozen() const { return mTimeFrozen; }
    // Draw every object's touch area (developer key).
    void SetShowTouchAreas(bool show) { mShowTouchAreas = show; }
    bool IsShowingTouchAreas() const { return mShowTouchAreas; }
    // The level counts as finished at once (cheats).
    void SetForceFinish(bool finish) { mForceFinish = finish; }

    // ---- reads, for the game window, panels, tutorials and tests ----
    const std::list<TPSGameObject*>& GetObjects() const { return mObjects; }
    const std::vector<TPSCustomerPlace*>& GetTables() const { return mTables; }
    TPSRoom01* GetRoom() const { return mRoom; }
    TPSKetta* GetKetta() const { return mKetta; }
    TPSKettaApprentice* GetApprentice() const { return mApprentice; }
    TPSCook* GetCook() const { return mCook; }
    TPSCustomerQueue* GetQueue() const { return mQueue; }
    TPSCarPlace* GetCarPlace() const { return mCarPlace; }
    TPSCoffeeSt* GetCoffeeSt() const { return mCoffeeSt; }
    TPSColaSt* GetColaLeft() const { return mColaLeft; }
    TPSColaSt* GetColaRight() const { return mColaRight; }
    // Left stations 1, 2; right stations 1 to 3; null when absent or out of range.
    TPSMainSt* GetLeftSt(int number) const;
    TPSMainSt* GetRightSt(int number) const;
    // Item places 1, 2.
    TPSItemPlace* GetItemPlace(int number) const;
    TPSTrashSt* GetTrashSt() const { return mTrashSt; }
    // Raw supplies: centre 1, 2; right 1 to 3; left 1 to 3.
    TPSSupplySt* GetRawCenter(int number) const;
    TPSSupplySt* GetRawRight(int number) const;
    TPSSupplySt* GetRawLeft(int number) const;
    TPSSupplySt* GetIce() const { return mIce; }
    TPSSupplySt* GetDessert() const { return mDessert; }
    TPSSupplySt* GetSnackBottom() const { return mSnackBottom; }
    // Sauces 1, 2.
    TPSSupplySt* GetSauce(int number) const;
    TPSSupplySt* GetBatter() const { return mBatter; }
    // Food holders 1, 2.
    TPSHolderSt* GetHolder(int number) const;
    TPSDishDaySupplySt* GetDishDaySt() const { return mDishDaySt; }
    TPSGameObject* GetHoverObject() const { return mHoverObject; }
    TPSGameObject* GetHoverOrderObject() const { return mHoverOrderObject; }
    int GetDishDayReserved() const { return mDishDayReserved; }
    bool IsGoalReached() const { return mGoalReached; }
    bool IsExpertReached() const { return mExpertReached; }
    bool IsCursorClick() const { return mCursorClick; }
    bool IsCursorOpen() const { return mCursorOpen; }
    bool IsCursorGrab() const { return mCursorGrab; }
    bool IsCursorArrow() const { return mCursorArrow; }
    int GetHighlightCode(int number) const;

private:
    // ---- assembly steps (level_build.cpp) ----
    template <class T>
    T* Append(T* object)
    {
        mObjects.push_back(object);
        return object;
    }
    // Coffee, cola and ice, the main stations and the item places.
    void CreateStations(const TLevelData& upgrades, const VT51::TiXmlElement* supplies);
    // The dish-of-the-day counter, when the level has a dish of the day.
    void CreateDishDay(const TLevelData& upgrades, const VT51::TiXmlElement* supplies);
    // The raw supplies, snack, dessert, sauces and batter.
    void CreateSupplies(const TLevelData& upgrades, const VT51::TiXmlElement* supplies);
    // The food holders of the heater upgrade.
    void CreateHolders(const TLevelData& upgrades);
    // A supply from the child of "supply_st" of that name, appended; null, with a debug line,
    // when the element is missing.
    TPSSupplySt* NewSupply(const VT51::TiXmlElement* supplies, const char* name);

    // ---- the level's state, in assembly order ----
    std::list<TPSGameObject*> mObjects;
    int mDishDayReserved = 0;
    bool mCursorClick = false;
    bool mCursorOpen = false;
    bool mCursorGrab = false;
    bool mCursorArrow = false;
    bool mGoalReached = false;
    bool mExpertReached = false;
    TPSRoom01* mRoom = nullptr;
    TPSKetta* mKetta = nullptr;
    TPSCoffeeSt* mCoffeeSt = nullptr;
    TPSMainSt* mLeftSt1 = nullptr;
    TPSMainSt* mLeftSt2 = nullptr;
    TPSMainSt* mRightSt1 = nullptr;
    TPSMainSt* mRightSt2 = nullptr;
    TPSMainSt* mRightSt3 = nullptr;
    TPSItemPlace* mItemPlace1 = nullptr;
    TPSItemPlace* mItemPlace2 = nullptr;
    TPSTrashSt* mTrashSt = nullptr;
    TPSCook* mCook = nullptr;
    TPSCustomerQueue* mQueue = nullptr;
    TPSSupplySt* mRawCenter1 = nullptr;
    TPSSupplySt* mRawCenter2 = nullptr;
    TPSSupplySt* mRawRight1 = nullptr;
    TPSSupplySt* mRawRight2 = nullptr;
    TPSSupplySt* mRawRight3 = nullptr;
    TPSSupplySt* mRawLeft1 = nullptr;
    TPSSupplySt* mRawLeft2 = nullptr;
    TPSSupplySt* mRawLeft3 = nullptr;
    TPSColaSt* mColaLeft = nullptr;
    TPSColaSt* mColaRight = nullptr;
    TPSSupplySt* mIce = nullptr;
    TPSSupplySt* mDessert = nullptr;
    TPSSupplySt* mSnackBottom = nullptr;
    TPSSupplySt* mSauce1 = nullptr;
    TPSSupplySt* mSauce2 = nullptr;
    TPSSupplySt* mBatter = nullptr;
    TPSHolderSt* mHolder1 = nullptr;
    TPSHolderSt* mHolder2 = nullptr;
    TPSDishDaySupplySt* mDishDaySt = nullptr;
    // Not owned: the table or drive-up window whose order is lit.
    TPSGameObject* mHoverOrderObject = nullptr;
    // Owned, but not in the object list.
    TPSKettaApprentice* mApprentice = nullptr;
    TPSCarPlace* mCarPlace = nullptr;
    // Not owned (the object list owns them): the tables in the order of the level's places.
    std::vector<TPSCustomerPlace*> mTables;
    // Not owned: the first object under the last touch point.
    TPSGameObject* mHoverObject = nullptr;
    bool mTimeFrozen = false;
    int mHighlightCode1 = 0;
    int mHighlightCode2 = 0;
    int mHighlightCode3 = 0;
    bool mShowTouchAreas = false;
    bool mForceFinish = false;
    TClosingTidyUp mClosingTidyUp;
    TClosingHint mClosingHint;

    // The dirty dishes that alone keep the closed level open; 0 while anything else does
    // (what `mClosingTidyUp` counts).
    int DirtyDishesLeft() const;
    void TidyUpAfterClosing(float dt);
    // While dirty dishes alone keep the level open: says over the bin, else over the table, what
    // is left to clear; hidden otherwise.
    void ShowClosingHint(int dirtyDishesLeft);

    // ---- order highlighting (level_input.cpp) ----
    // Unlights the three order codes while a table or the drive-up window has its order lit.
    void UnlightHoveredOrder();
};
