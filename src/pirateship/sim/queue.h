// TPSCustomerQueue: the arrival side of a pirate-ship level (world 1). It reads the guest lines of
// the current level element once and lets, frame by frame, walk-in parties arrive into a fixed
// row of waiting places and car guests drive up to the service window, one car at a time. It
// owns the waiting parties and the current car guest, updates them, deletes them when they are
// done and relays the player's drags and the tutorials' locks to them.
//
// Place 0 is where a new party arrives; waiting parties stay packed towards it, and a party moves
// at most one place per frame. An entry's countdown runs while it is the current entry, on frames
// with level time left and the queue unlocked (the base lock flag).
//
//   TPSCustomerQueue queue;                  // the level makes one, before the service window
//   queue.AddCustomerPlace(table);           // every table, in the level's order
//   every frame: queue.Update(dt);           // updates, removes, closes gaps, arrivals
#pragma once

#include <memory>
#include <vector>

#include "pirateship/sim/gameobject.h"
#include "toolkit/guestschedule.h"

class TPSCar;
class TPSCustomer;
class TPSCustomerGroup;
class TPSCustomerPlace;

class TPSCustomerQueue : public TPSGameObject
{
public:
    // Tables seat pairs: a larger party could never sit down.
    static constexpr int kMaxPartySize = 2;
    // The step by which ForceCustomer runs a countdown down.
    static constexpr float kForcedStep = 0.1f;

    // One entry of the guest schedule: the file's numbers, the guest type converted (GetType), and
    // the countdown that runs while the entry is the current one.
    struct TCustomer : TGuestEntry
    {
        float countdown = 0.0f;
    };

    // Reads its places and the schedule (Init).
    TPSCustomerQueue();
    // The waiting parties with their guests and the car guest.
    ~TPSCustomerQueue() override;

    int GetObjectID() const override { return kPsObjectCustomerQueue; }
    // The places of "config/{world}/c_customers_queue.xml", then the schedule.
    void Init() override;
    // Parties, car, then (with level time left) one arrival step of each schedule.
    void Update(float dt) override;
    // A member of a waiting party under the point, from the last place towards place 0; the
    // parties after the hit lose their member under the finger.
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    void DrawTouchAreas() override;

    // The level's guest lines: coloured entries of lines 1 to 6, the cars of line 7.
    void InitCustomersList();
    // One arrival step of the walk-in schedule; true when a party arrived.
    bool AddCustomer(float dt);
    // One arrival step of the car schedule; true when a car guest arrived.
    bool AddCar(float dt);
    // Up to n parties at once, running the countdowns down in 0.1 s steps; returns early when
    // nothing can arrive (locked, the last place taken, no places or the schedule done).
    void ForceCustomer(int n);
    // Leave the current entry: its countdown back to its time, the next entry current.
    void IncCustomerIterator();
    void IncCarIterator();
    // Updates the parties place by place, deletes the finished ones, spreads director noise to
    // the neighbours and closes one gap step.
    void UpdateCustomers(float dt);
    // The car guest's frame; it is deleted once it has driven off.
    void UpdateCars(float dt);
    // The guest kind of a level file's type in the current world; 0 for unlisted types.
    static int GetType(int type);

    // The seat a party dropped at the point sits at: the first table whose sitting box holds
    // the point, in table-list order, or, when that seat is taken or locked, the free unlocked
    // seat of the same barrel table; null over no seat, or when the seat is locked and its
    // partner cannot take the party.
    TPSCustomerPlace* HitPlaces(const VT51::TPoint& point) const;
    // A dragged party is shown at the seats it would take if let go now.
    bool PartyAtSeats() const;
    // The point lies on a seat's sitting box, locked or not.
    bool OverSeats(const VT51::TPoint& point) const;
    // The drag; nothing while the game clock is paused.
    void OnMouseDown(const VT51::TPoint& point);
    void OnMouseMove(const VT51::TPoint& point);
    void OnMouseUp();
    // A party is being dragged / has a member under the finger; false while paused.
    bool CustomerGrabbed() const;
    bool CustomerOver() const;
    bool EmptyQueue() const;

    // Null is ignored; the table also goes to every waiting party.
    void AddCustomerPlace(TPSCustomerPlace* table);
    // Locks the parties of the first n places (free places count) and the car guest.
    void SetLockCustomers(bool lock, int n);
    void SetCustomersDenyOrder(bool deny);
    // Also the car guest's no-mood-loss flag.
    void SetCustomersDenyDecreaseMood(bool deny);

    int GetPlaceCount() const { return mNumPlaces; }
    // The party in a place; null when free.
    TPSCustomerGroup* GetGroup(int place) const { return mPlaces[size_t(place)].get(); }
    const std::vector<TCustomer>& GetSchedule() const { return mSchedule; }
    // Index of the current entry; the schedule's size once it is done.
    size_t GetCurrentEntry() const { return mCurrent; }
    const std::vector<TCustomer>& GetCarSchedule() const { return mCarSchedule; }
    size_t GetCurrentCarEntry() const { return mCurrentCar; }
    // The car guest at or on its way to the window; the service window reads it.
    TPSCar* GetCar() const { return mCar.get(); }

private:
    bool ScheduleDone() const { return mCurrent >= mSchedule.size(); }
    bool LastPlaceTaken() const { return mNumPlaces > 0 && mPlaces[size_t(mNumPlaces - 1)] != nullptr; }
    // The party moves to the place and takes its position and scale.
    void MoveParty(int from, int to);
    // Member `index` of a party of `count` of `type`, made from the current entry.
    TPSCustomer* MakeCustomer(int type, int index, int count);
    template <class TFunction>
    void ForEachParty(TFunction function) const
    {
        for (const auto& party : mPlaces)
            if (party)
                function(*party);
    }

    std::vector<VT51::TVec2> mPlacePositions;
    std::vector<float> mPlaceScales;
    // Null when the place is free.
    std::vector<std::unique_ptr<TPSCustomerGroup>> mPlaces;
    // Sorted by abs_time, ties in reading order.
    std::vector<TCustomer> mSchedule;
    size_t mCurrent = 0;
    // Not owned, in the level's order.
    std::vector<TPSCustomerPlace*> mTables;
    std::vector<TCustomer> mCarSchedule;
    size_t mCurrentCar = 0;
    // Null when no car guest is there.
    std::unique_ptr<TPSCar> mCar;
    int mNumPlaces = 0;
};
