// The pirate ship's own seats, hit where the room draws the barrel tables and where a guest's dish
// is drawn: a tap or a drop anywhere on a table reaches the seat of the half it lands on, free or
// taken, and a guest's dirty dish (on its own half) reaches the guest's seat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pirateship/play/room.h"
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
    }
}

} // namespace
