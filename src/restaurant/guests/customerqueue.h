// TLRCustomerQueue: turns the guest lines of the current level element into arrivals and keeps
// the waiting line where arrived parties stand until the player seats them, and the car line
// into drive-up cars, one at a time. Place 1 (index 0)
// is where a new party enters; parties fill the places from index 0 without gaps, the newest
// first, the longest-waiting at the highest occupied index (the deepest place).
//
// The level constructs it, registers every seat (AddCustomerPlace), updates it every frame,
// routes touches to it and asks whether the line is empty.
#pragma once

#include <memory>
#include <vector>

#include "ox/random.h"
#include "restaurant/kitchen/object.h"

class TLRCar;
class TLRCustomer;
class TLRCustomerGroup;
class TLRCustomerPlace;

class TLRCustomerQueue : public TLRObject
{
public:
    // One "customer" element of a guest line.
    struct TCustomerInfo
    {
        int kind = 0;
        int color = 0;
        int count = 1;
        int orders[5] = {};
        float delay = 1.0f;
        float countdown = 1.0f;
        float sortTime = 1.0f;
        int bonus = 0;
    };

    TLRCustomerQueue();
    ~TLRCustomerQueue() override;

    eObjectID GetObjectID() const override { return kObjCustomerQueue; }
    bool IsObjectID(eObjectID id) const override { return id == GetObjectID(); }
    void Update(float seconds) override;
    // The parties from the deepest place down; the first hit decides, the later ones lose their
    // hovered guest.
    bool HitTest(const VT51::TPoint& point) override;
    void DrawTouchAreas() override;

    // Reads the waiting-line file, then the guest lines.
    void Init();
    void InitCustomersList();
    void AddCustomerPlace(TLRCustomerPlace* place);

    // One arrival attempt: true when a party arrived. A forced attempt ignores the lock and
    // takes the whole countdown left (at least the seconds).
    bool AddCustomer(float seconds, bool force);
    // One arrival attempt of the car line: true when a car set out. Cars are never forced.
    bool AddCar(float seconds);
    // Brings up to count parties forward, ignoring the lock and the countdowns; returns when the
    // deepest place is taken or the schedule is exhausted.
    void ForceCustomer(int count);
    void IncCustomerIterator() { ++mNextCustomer; }
    void IncCarIterator() { ++mNextCar; }
    void UpdateCustomers(float seconds);
    // The car's frame step; a car that has gone is deleted.
    void UpdateCars(float seconds);
    bool EmptyQueue() const;

    // The first seat whose seating area holds the point and that is not locked, or null.
    TLRCustomerPlace* HitPlaces(const VT51::TPoint& point) const;
    // The seat a party of that size held at the point goes to: the one under it (of the table
    // drawn there), or for a party of one, when that seat is locked or taken, the free chair of
    // the same table; null for none.
    TLRCustomerPlace* SeatForParty(const VT51::TPoint& point, size_t partySize) const;
    void OnMouseMove(const VT51::TPoint& point);
    void OnMouseDown();
    void OnMouseUp();
    bool CustomerOver() const;
    bool CustomerGrabbed() const;
    // A dragged party is previewed on seats: released now, it sits there.
    bool CustomerPreviewed() const;
    // The point lies on some seat, drawn or its seating area, locked or not.
    bool OverSeats(const VT51::TPoint& point) const;
    // Why the dragged party cannot sit at the table under the point, said on the refusal sign:
    // dirty dishes to clear first, or too few free chairs; empty when no party is dragged, no
    // table is there, or a lesson holds the table back (the lesson says what to do).
    VT51::str WhyNotSeated(const VT51::TPoint& point) const;

    // While set (a tutorial step), a press picks up no party.
    bool mDenyPickup = false;

    // Waiting parties only, not the car.
    void SetCustomersDenyOrder(bool deny);
    void SetCustomersDenyDecreaseMood(bool deny);
    // Waiting parties, then the car.
    void ChangeCustomersMood(int amount);
    void JukeBoxIncMood();

    int GetPlaceCount() const { return mPlaceCount; }
    TLRCustomerGroup* GetGroup(int index) const { return mGroups[size_t(index)].get(); }
    const std::vector<TCustomerInfo>& GetSchedule() const { return mCustomers; }
    size_t GetNextCustomer() const { return mNextCustomer; }
    const std::vector<TCustomerInfo>& GetCarSchedule() const { return mCars; }
    // The car on its way, at the window or leaving; null when none.
    TLRCar* GetCar() const { return mCar.get(); }

private:
    // The seat a party held at the point is over, whether or not it takes one.
    TLRCustomerPlace* SeatUnder(const VT51::TPoint& point) const;
    bool ScheduleExhausted() const { return mNextCustomer >= mCustomers.size(); }
    void MoveGroup(int from, int to);
    // Guest i of a party of size count, from the current entry; the cursor moves on.
    TLRCustomer* MakeCustomer(int kind, int index, int count);
    template <class TFunction>
    void ForEachGroup(TFunction function) const
    {
        for (const auto& group : mGroups)
            if (group)
                function(*group);
    }

    std::vector<VT51::TVec2> mPositions;
    std::vector<float> mScales;
    std::vector<std::unique_ptr<TLRCustomerGroup>> mGroups;
    std::vector<TCustomerInfo> mCustomers;
    size_t mNextCustomer = 0;
    std::vector<TLRCustomerPlace*> mPlaces; // not owned
    std::vector<TCustomerInfo> mCars;
    size_t mNextCar = 0;
    std::unique_ptr<TLRCar> mCar;
    int mPlaceCount = 0;
    VT51::TRandom mRandom;
    bool mFirstArrival = true;
};
