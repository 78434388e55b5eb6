// The waiting line's ground: a level element of guest lines parsed from text and made the
// current one, the queue built on it with the level's seats registered, and the touches routed
// as the level routes them.
//
//   Load(R"(<level><line1><customer1 type="1" color="2" count="1" time="3" abs_time="1"/></line1></level>)");
//   RunLine(1.0f);                     // frames of 50 ms with level time left
//   Drag(Guest(0, 0), SeatCentre(3));  // touch, move, release
#pragma once

#include <memory>

#include "guest_fixture.h"
#include "ox/xml.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerqueue.h"

namespace guests_test {

class LineTest : public GuestTest
{
protected:
    void TearDown() override;

    // The level element from the text in the world; then the queue, with the seats made so far.
    void Load(const char* level, int world = 2);
    // The same with a level element of a loaded file.
    void Load(const VT51::TiXmlElement* level, int world);
    TLRCustomerQueue& Line() { return *mQueue; }
    // Frames of 50 ms: seats and queue update, level time left.
    void RunLine(float seconds);
    void StepLine(uint32_t ms = 50);
    TLRCustomerGroup* Party(int place) const { return mQueue->GetGroup(place); }
    TLRCustomer* Guest(int place, int member) const;
    // Frames until the party on place 1 has stopped appearing.
    void SettleArrivals();

    // A point on the standing guest, and one in the middle of a seat's sitting box.
    static VT51::TPoint On(const TLRCustomer* guest);
    static VT51::TPoint SeatCentre(const TLRCustomerPlace& seat);
    // The level's routing of one touch: start (move, hit test, down), then moves, then release.
    void Press(const VT51::TPoint& point);
    void MoveTo(const VT51::TPoint& point);
    void Release();

private:
    VT51::TiXmlDocument mLevel;
    std::unique_ptr<TLRCustomerQueue> mQueue;
};

} // namespace guests_test
