// TLRLevel: the restaurant level of worlds 2 to 6. The game window makes one per level; every
// world object reaches it through m_this (null outside a level, as in the shop's previews).
//
// The constructor builds the whole level from the current level element and working record of
// TUserData and the world's files under "config/{world}/": the seats, the room, the heroine, the
// kitchen objects of the world, the apprentice, the drive-up window and the waiting line, all
// owned by the object list, which is also the update order and the hit-test order of taps.
//
//   TLRLevel level;                          // the game window, at every level start
//   level.Update(timer.GetTickTime());       // every frame (a step of 0 changes nothing)
//   level.OnMouseDown(point);                // taps: drag a party, press a button, queue a visit
//   if (level.Finished()) ...                // time up and the restaurant empty
#pragma once

#include <array>
#include <list>
#include <vector>

#include "ox/rect.h"
#include "ox/str.h"
#include "restaurant/kitchen/order.h"
#include "toolkit/closinghint.h"
#include "toolkit/closingtidyup.h"
#include "toolkit/storage.h"

namespace VT51 {
class TiXmlElement;
}

class TLRObject;
class TLRKetta;
class TLRApprentice;
class TLRCustomerQueue;
class TLRCustomerPlace;
class TLRCarPlace;
class TLRJukeBox;
class TLRDishOfTheDay;
class TLRGrannyCook;
class TLRDish;

// The heroine's power-ups that special guests hand out.
enum eBonus
{
    kHeartsBonus = 1,
    kSpeedBonus = 2,
};

class TLRLevel : public TSingleton<TLRLevel>
{
public:
    // The pictures of the pointer, in the order of the cursor flags.
    enum eCursor
    {
        kCursorClick = 0,
        kCursorOpen = 1,
        kCursorGrab = 2,
        kCursorArrow = 3,
        kCursorCount = 4,
    };

    TLRLevel();
    ~TLRLevel() override;

    // The level has a dish of the day and fewer portions are reserved than are left.
    bool CanChangeOrder() const;
    // Reserves one portion of the dish of the day; false when none is left.
    bool ReserveDishOfTheDay();
    // Gives one reservation back; never below none.
    void FreeDishOfTheDay();
    // The dish the counter holds (what the minigame before the level made); empty without one.
    TLROrder GetDishOfTheDayOrder() const;
    // Hearts and speed start the heroine's power-ups; any other value does nothing.
    void ActivateBonus(eBonus bonus);

    // ---- construction (level_build.cpp, level_objects.cpp) ----
    // One kitchen object of class T from "config/{world}/<name>.xml" at the upgrade level,
    // appended to the object list; null below level 1 or when its file or element is missing.
    template <class T>
    T* NewObject(int upgrade, const VT51::str& name);
    void InitLevelData();
    // The seats of the level element's "places".
    void Init();
    void CreateGeneralObjects();
    void CreateObjectsLR();
    void CreateObjectsHH();
    void CreateObjectsSub();
    void CreateObjectsTT();
    void CreateObjectsGM();

    // ---- dishes (level_dishes.cpp) ----
    // Adds the products of the dish of the day of that type in the current world.
    void ConvetrDishOfTheDay(TLRDish& dish, int type) const;
    void ConvetrDishOfTheDayLR(TLRDish& dish, int type) const;
    void ConvetrDishOfTheDayHH(TLRDish& dish, int type) const;
    void ConvetrDishOfTheDaySub(TLRDish& dish, int type) const;
    void ConvetrDishOfTheDayTT(TLRDish& dish, int type) const;
    void ConvetrDishOfTheDayGM(TLRDish& dish, int type) const;
    // The products of a world's dish of the day of that type, in the order they are added; none
    // for a type or world without one.
    static std::vector<eProduct> DishOfTheDayProducts(int world, int type);
    // Adds to result the raw ingredients of the source's products (a product without one: itself).
    void ConvertToRaw(TLROrder& result, const TLROrder& source) const;

    // ---- play (level_rules.cpp) ----
    void Update(float dt);
    bool Finished() const;
    void DrawTouchAreas();
    // The heroine drops her queue, her target and her path.
    void DropChain();

    // ---- the tutorial's tools ----
    void LockAll();
    void UnlockAll();
    // The n-th object of that kind in list order (from 1), or all of them for 0.
    void UnlockObjectID(eObjectID kind, unsigned n);
    void UnlockSource(eProduct product);
    void UnlockStation(eProduct product);
    void UnlockPlace(unsigned index, bool ifEmpty, bool ifOccupied);
    void SetDenyCustomersOrder(bool deny);
    void SetDenyCustomersDecreaseMood(bool deny);
    void SetDenyCustomersPickup(bool deny);
    void ForceNextCustomer(int count);

    // ---- moods ----
    void ChangeCustomersMood(int delta, bool withWaitingLine);
    // The script function "DirectorDecreaseMood".
    void DirectorDecreaseMood();
    void JukeBoxIncMood();
    bool IsCustomerQueueEmpty() const;

    // ---- input (level_input.cpp); each answers true ----
    bool OnMouseDown(const VT51::TPoint& point);
    bool OnMouseMove(const VT51::TPoint& point);
    bool OnMouseUp(const VT51::TPoint& point);
    void UpdateCursor();
    // An act the player asked for that cannot be carried out (a cook's turn whose dish has gone):
    // the refusal sign shows at the point.
    void Refuse(const VT51::TVec2& where);

    // ---- order highlighting ----
    void UpdateHighLightOrders();
    void HighLightOrder(const TLROrder& order);
    void ResetHighLight();
    bool HighLightSource(eProduct product);
    // The recipe manager's orders changed: the room's dish-of-the-day sign.
    void OrdersChanged();

    // ---- reads ----
    const std::list<TLRObject*>& GetObjects() const { return mObjects; }
    const std::vector<TLRCustomerPlace*>& GetPlaces() const { return mPlaces; }
    TLRKetta* GetKetta() const { return mKetta; }
    TLRApprentice* GetApprentice() const { return mApprentice; }
    TLRCustomerQueue* GetCustomerQueue() const { return mCustomerQueue; }
    TLRCarPlace* GetCarPlace() const { return mCarPlace; }
    TLRJukeBox* GetJukeBox() const { return mJukeBox; }
    TLRDishOfTheDay* GetDishOfTheDay() const { return mDishOfTheDay; }
    TLRObject* GetHoverObject() const { return mHoverObject; }
    TLRObject* GetPointedPlace() const { return mPointedPlace; }
    TLRObject* GetHighLightedPlace() const { return mHighLightedPlace; }
    int GetReservedDishes() const { return mReservedDishes; }
    // The picture the pointer shows.
    eCursor GetCursor() const;
    bool IsGoalReached() const { return mGoal; }
    bool IsExpertReached() const { return mExpert; }
    bool IsLocked() const { return mLocked; }

    // Developer flags, set by the game window's keys.
    bool mTouchAreas = false;
    bool mEnd = false;

private:
    // Some object the lesson locks lies under the point (a tap it refuses).
    bool LockedObjectUnder(const VT51::TPoint& point) const;
    // The seat of the seat's table that a tap on the seat is for: the seat, or while a lesson
    // holds it back the other seat of its table if that one is usable; null when neither is.
    TLRCustomerPlace* OpenSeatOfTable(TLRCustomerPlace& seat) const;
    template <class T>
    T* Append(T* object)
    {
        mObjects.push_back(object);
        return object;
    }
    // The world's granny cook with her objects and two buttons, handed to the apprentice.
    void NewGranny();
    void NewSources(std::initializer_list<std::pair<const char*, int>> sources);
    void NewMeatChopper();
    void SetCursor(eCursor cursor);
    // Every object, the level time and the guests' orders, moods and pick-up.
    void SetAllLocked(bool locked);
    // The goal and expert announcements, once each.
    void UpdateGoals();
    void UpdateJukeBox();
    void UpdateEffects();
    // The dirty dishes that alone keep the closed level open; 0 while anything else does
    // (what `mClosingTidyUp` counts).
    int DirtyDishesLeft() const;
    void TidyUpAfterClosing(float dt);
    // While dirty dishes alone keep the level open: says over the bin, else over the table, what
    // is left to clear; hidden otherwise.
    void ShowClosingHint(int dirtyDishesLeft);
    template <class TFunction>
    void ForEachSeatedGuest(TFunction function) const;

    int mReservedDishes = 0;
    std::list<TLRObject*> mObjects;
    std::array<bool, kCursorCount> mCursorFlags{false, false, false, true};
    bool mGoal = false;
    bool mExpert = false;
    TLRKetta* mKetta = nullptr;
    TLRApprentice* mApprentice = nullptr;
    TLRCustomerQueue* mCustomerQueue = nullptr;
    TLRJukeBox* mJukeBox = nullptr;
    TLRDishOfTheDay* mDishOfTheDay = nullptr;
    TLRObject* mPointedPlace = nullptr;
    TLRObject* mHighLightedPlace = nullptr;
    TLRCarPlace* mCarPlace = nullptr;
    std::vector<TLRCustomerPlace*> mPlaces;
    TLRObject* mHoverObject = nullptr;
    bool mLocked = false;
    TClosingTidyUp mClosingTidyUp;
    TClosingHint mClosingHint;
};
