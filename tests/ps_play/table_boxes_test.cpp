// The pirate ship's own seats, hit where the room draws the barrel tables and where a guest's dish
// is drawn: a tap or a drop anywhere on a table reaches the seat of the half it lands on, free or
// taken, and a guest's dirty dish (on its own half) reaches the guest's seat. A tap on a table is
// for the seat of the two whose order or dish it is, wherever on the table it lands (the middle,
// where a dish stands, too), and a party dropped on a table sits at its free seat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pirateship/play/room.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/plate.h"
#include "pirateship/sim/table.h"
#include "support/drawn_rect.h"
#include "support/seat_halves.h"
#include "support/ps_level_fixture.h"

using namespace VT51;

namespace {

constexpr int kGuestWaitsForFood = 11;
constexpr int kGuestLeftDishes = 28; // the guest has gone, its dirty dish still on the table

// Six seats: all three tables of the deck are drawn.
std::string SixPlaces()
{
    std::string places;
    for (int x : {12, 16, 20, 24, 28, 32})
        places += R"(<place x=")" + std::to_string(x) + R"(" y="22" type="2"/>)";
    return R"(<level1 level_time="60" goal="1000" expert="2000"><places>)" + places + "</places></level1>";
}

class PSTableBoxes : public ps_test::PSLevelTest
{
protected:
    void SetUp() override
    {
        PSLevelTest::SetUp();
        Build(SixPlaces());
    }

    // Points all over the seat's half of its table, as the room draws the table: an odd seat
    // (index even) has the left half.
    std::vector<TPoint> HalfOfTable(int seatIndex)
    {
        const TSpritePtr& table = Level().GetRoom()->GetGuestTable(seatIndex / 2);
        EXPECT_TRUE(table->GetTexture()) << "seat " << seatIndex + 1 << " has no table drawn";
        return VT51::Testing::PointsOnHalf(VT51::Testing::DrawnRect(*table), seatIndex % 2 == 0);
    }

    // A guest seated at the seat (from 1) whose order shows in its bubble, faded in.
    TPSCustomer& Ordered(int seat, int order)
    {
        TPSCustomer& guest = Seat(seat, kGuestWaitsForFood, 0, order);
        for (int frame = 0; frame < 60 && guest.GetItem().code != order; ++frame)
            guest.GetCloud().Update(0.05f);
        EXPECT_EQ(order, guest.GetItem().code) << "seat " << seat << ": the order never showed";
        return guest;
    }

    TPSGameObject* Reached(const TPoint& point)
    {
        Level().OnMouseMove(point);
        return Level().GetHoverObject();
    }
};

TEST_F(PSTableBoxes, EveryFreeSeatTakesTapsAndDropsOnItsHalfOfTheTable)
{
    const std::vector<TPSCustomerPlace*>& seats = Level().GetTables();
    ASSERT_EQ(6u, seats.size());
    VT51::Testing::ExpectEachFreeSeatTakesItsHalf(
        seats, [this](int seat) { return HalfOfTable(seat); }, [this](const TPoint& point) { return Reached(point); });
}

TEST_F(PSTableBoxes, ATakenSeatTakesTapsOnItsHalfAndOnItsGuestsDish)
{
    const std::vector<TPSCustomerPlace*>& seats = Level().GetTables();
    for (size_t i = 0; i < seats.size(); ++i)
    {
        TPSCustomer& guest = Seat(int(i) + 1, kGuestWaitsForFood);
        for (const TPoint& point : HalfOfTable(int(i)))
            EXPECT_EQ(seats[i], Reached(point)) << "seat " << i + 1 << " at (" << point.x << ", " << point.y << ")";

        guest.SetState(kGuestLeftDishes);
        guest.GetPlate().SetItem(0, false);
        guest.GetPlate().SetItem(psitems::kDirtyPlate, false);
        const TAnimatedSpritePtr& dish = guest.GetPlate().GetSlotSprite(0);
        ASSERT_TRUE(dish->IsVisible());
        const TVec3& centre = dish->mDrawSpec.mMatrix[2];
        const TPoint point(int(centre.x), int(centre.y));
        EXPECT_EQ(seats[i], Reached(point))
            << "the dirty dish of seat " << i + 1 << " drawn at (" << point.x << ", " << point.y << ")";
        // Cleared: the next seat is tried on a table without dishes to take.
        guest.SetState(TPSCustomer::kStateGone);
        seats[i]->Update(0.0f);
    }
}

// The heroine's queue after one tap at the point.
TEST_F(PSTableBoxes, ATapAnywhereOnATableIsForTheSeatWhoseOrderOrDishItIs)
{
    const std::vector<TPSCustomerPlace*>& seats = Level().GetTables();
    TPSKetta& heroine = *Level().GetKetta();
    const auto tappedSeat = [&](const TPoint& point) -> TPSGameObject* {
        heroine.DropChain();
        Level().OnMouseDown(point);
        Level().OnMouseUp(point);
        return heroine.GetQueue().empty() ? nullptr : heroine.GetQueue().back();
    };
    for (int pair = 0; pair < 3; ++pair)
    {
        const int left = 2 * pair, right = left + 1;
        const TSpritePtr& table = Level().GetRoom()->GetGuestTable(pair);
        const TRect drawn = VT51::Testing::DrawnRect(*table);
        // Both halves of the table and its middle, on the barrel's top.
        const TPoint middle((drawn.left + drawn.right) / 2, drawn.top + (drawn.bottom - drawn.top) * 2 / 5);
        std::vector<TPoint> points = HalfOfTable(left);
        for (const TPoint& point : HalfOfTable(right))
            points.push_back(point);
        points.push_back(middle);
        for (const int guestSeat : {left, right})
        {
            SCOPED_TRACE("table " + std::to_string(pair + 1) + ", guest at seat " + std::to_string(guestSeat + 1));
            TPSCustomer& guest = Ordered(guestSeat + 1, 100100);
            // The dish in hand: every tap on the table serves her.
            heroine.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo{.code = 100100});
            for (const TPoint& point : points)
                EXPECT_EQ(seats[size_t(guestSeat)], tappedSeat(point))
                    << "with her dish, at (" << point.x << ", " << point.y << ")";
            // Nothing in hand: the tap still goes to the one seat with a guest.
            heroine.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo());
            for (const TPoint& point : points)
                EXPECT_EQ(seats[size_t(guestSeat)], tappedSeat(point))
                    << "empty-handed, at (" << point.x << ", " << point.y << ")";
            // Gone, its dirty dish left on the table: the dish is cleared from wherever it is tapped.
            guest.SetState(kGuestLeftDishes);
            guest.GetPlate().SetItem(0, false);
            guest.GetPlate().SetItem(psitems::kDirtyPlate, false);
            for (const TPoint& point : points)
                EXPECT_EQ(seats[size_t(guestSeat)], tappedSeat(point))
                    << "its dirty dish, at (" << point.x << ", " << point.y << ")";
            guest.SetState(TPSCustomer::kStateGone); // the table lets the guest go on its next frame
            seats[size_t(guestSeat)]->Update(0.0f);
            ASSERT_EQ(nullptr, seats[size_t(guestSeat)]->GetCustomer());
        }
        // Two guests: the one whose dish she carries, on either half.
        Ordered(left + 1, 100100);
        Ordered(right + 1, 10100);
        heroine.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo{.code = 10100});
        for (const TPoint& point : HalfOfTable(left))
            EXPECT_EQ(seats[size_t(right)], tappedSeat(point))
                << "the right seat's dish, at (" << point.x << ", " << point.y << ")";
        heroine.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo{.code = 100100});
        for (const TPoint& point : HalfOfTable(right))
            EXPECT_EQ(seats[size_t(left)], tappedSeat(point))
                << "the left seat's dish, at (" << point.x << ", " << point.y << ")";
        heroine.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo());
    }
}

TEST_F(PSTableBoxes, APartyDroppedOnATableWhoseSeatUnderTheFingerIsTakenSitsAtItsFreeSeat)
{
    const std::vector<TPSCustomerPlace*>& seats = Level().GetTables();
    TPSCustomerQueue& line = *Level().GetQueue();
    for (int seat = 0; seat < 6; ++seat)
    {
        const int partner = seat ^ 1;
        Seat(seat + 1, kGuestWaitsForFood);
        for (const TPoint& point : HalfOfTable(seat))
            EXPECT_EQ(seats[size_t(partner)], line.HitPlaces(point))
                << "seat " << seat + 1 << " taken, dropped at (" << point.x << ", " << point.y << ")";
        for (const TPoint& point : HalfOfTable(partner))
            EXPECT_EQ(seats[size_t(partner)], line.HitPlaces(point)) << "on the free seat's own half";
        Seat(partner + 1, kGuestWaitsForFood);
        for (const TPoint& point : HalfOfTable(seat))
            EXPECT_EQ(seats[size_t(seat)], line.HitPlaces(point)) << "both taken: the seat under the finger refuses";
        for (TPSCustomerPlace* taken : {seats[size_t(seat)], seats[size_t(partner)]})
        {
            taken->GetCustomer()->SetState(TPSCustomer::kStateGone);
            taken->Update(0.0f);
        }
    }
}

} // namespace
