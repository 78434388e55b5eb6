// Taps on the game's own pack in worlds 2 to 5 where the pictures are drawn. The seats: a tap or a
// drop anywhere on a guest table reaches the seat of the half it lands on, free or taken, and a
// guest's dish (on its own half) reaches the guest's seat. The dish-of-the-day counter and the food
// holders: a tap on the dish or the counter's picture sends the heroine there. A stove's check marks
// and the turn it asks for are drawn over the heroine standing at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "play/level_fixture.h"
#include "support/drawn_rect.h"
#include "support/seat_halves.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/room.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace restaurant_test {
namespace {

struct TTapWorld
{
    int world;
    const char* name;
};

void PrintTo(const TTapWorld& world, std::ostream* out)
{
    *out << world.name;
}

std::string TapWorldName(const ::testing::TestParamInfo<TTapWorld>& info)
{
    return info.param.name;
}

constexpr int kGuestLeftDishes = 28; // the guest has gone, its dirty dish still on the table
constexpr int kGuestWaitsForFood = 11;

class WorldTaps : public LevelTest, public ::testing::WithParamInterface<TTapWorld>
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        const int world = GetParam().world;
        LoadWorld(world);
        TiXmlElement* pack = PackRoot(PackFolder(world) + "pack" + std::to_string(world) + ".xml", "levels");
        TiXmlElement* path = PackRoot(PackFolder(world) + "path" + std::to_string(world) + ".xml", "path");
        ASSERT_NE(nullptr, pack);
        ASSERT_NE(nullptr, path);
        // The level of the pack with the most seats: every table is drawn.
        TiXmlElement* fullest = nullptr;
        int fullestLevel = 0, most = -1;
        for (int n = 1; n <= 10; ++n)
            if (TiXmlElement* level = pack->FirstChildElement(("level" + std::to_string(n)).c_str()))
                if (const int seats = Seats(level); seats > most)
                {
                    most = seats;
                    fullest = level;
                    fullestLevel = n;
                }
        ASSERT_GE(most, 2);
        // Two portions of bread and clam soup on the counter, both food holders and a stove.
        Record().mDishDay1Type = 1;
        Record().mDishDay1Count = 2;
        Record().mUpgHeater = 2;
        Record().mUpgMeatSt1 = 1;
        Build(fullest, path, world, fullestLevel);
    }

    static int Seats(const TiXmlElement* level)
    {
        int seats = 0;
        if (const TiXmlElement* places = level->FirstChildElement("places"))
            for (const TiXmlElement* seat = places->FirstChildElement(); seat; seat = seat->NextSiblingElement())
                ++seats;
        return seats;
    }

    // Points all over the seat's half of its table, as the room draws the table: an odd seat
    // (index even) has the left half.
    std::vector<TPoint> HalfOfTable(int seatIndex)
    {
        auto* room = static_cast<TLRRoom01*>(Find(kObjRoom));
        const TSpritePtr& table = room->GetGuestTable(seatIndex / 2);
        EXPECT_TRUE(table->GetTexture()) << "seat " << seatIndex + 1 << " has no table drawn";
        return VT51::Testing::PointsOnHalf(VT51::Testing::DrawnRect(*table), seatIndex % 2 == 0);
    }

    static TPoint Centre(const TSprite& sprite)
    {
        const TVec3& centre = sprite.mDrawSpec.mMatrix[2];
        return TPoint(int(centre.x), int(centre.y));
    }

    // The seat a tap at the point reaches: the level's object under it must be the seat the
    // level points at.
    TLRObject* Reached(const TPoint& point)
    {
        Level().OnMouseMove(point);
        EXPECT_EQ(Level().GetHoverObject(), Level().GetPointedPlace())
            << "at (" << point.x << ", " << point.y << ") the tap and the order highlight disagree";
        return Level().GetPointedPlace();
    }
};

TEST_P(WorldTaps, EveryFreeSeatTakesTapsAndDropsOnItsHalfOfTheTable)
{
    const std::vector<TLRCustomerPlace*>& seats = Level().GetPlaces();
    VT51::Testing::ExpectEachFreeSeatTakesItsHalf(
        seats, [this](int seat) { return HalfOfTable(seat); }, [this](const TPoint& point) { return Reached(point); });
}

TEST_P(WorldTaps, ATakenSeatTakesTapsOnItsHalfAndOnItsGuestsDish)
{
    const std::vector<TLRCustomerPlace*>& seats = Level().GetPlaces();
    for (size_t i = 0; i < seats.size(); ++i)
    {
        TLRCustomer* guest = &SeatGuest(*seats[i], kGuestWaitsForFood);
        for (const TPoint& point : HalfOfTable(int(i)))
            EXPECT_EQ(seats[i], Reached(point)) << "seat " << i + 1 << " at (" << point.x << ", " << point.y << ")";

        guest->SetState(kGuestLeftDishes);
        guest->GetPlate().Setup(TLROrder(kProductDirtyPlate));
        ASSERT_FALSE(guest->GetPlate().GetShown().empty());
        for (const TLRDishVisual::TDishPicture& picture : guest->GetPlate().GetShown())
        {
            const TPoint point = Centre(*picture.sprite);
            EXPECT_EQ(seats[i], Reached(point))
                << "the dirty dish of seat " << i + 1 << " drawn at (" << point.x << ", " << point.y << ")";
        }
    }
}

TEST_P(WorldTaps, ATapOnTheDishOfTheDayOrAFoodHolderSendsTheHeroineThere)
{
    TLRDishOfTheDay* counter = Level().GetDishOfTheDay();
    ASSERT_NE(nullptr, counter);
    ASSERT_EQ(2u, counter->mStock);
    std::vector<std::pair<TLRObject*, TPoint>> taps;
    for (const TLRDishVisual::TDishPicture& picture : counter->GetVisual().GetShown())
        taps.emplace_back(counter, Centre(*picture.sprite));
    taps.emplace_back(counter, Centre(*counter->GetBack()));
    ASSERT_EQ(2, Count(kObjFoodHolder));
    for (TLRObject* object : Level().GetObjects())
        if (object->IsObjectID(kObjFoodHolder))
            taps.emplace_back(object, Centre(*static_cast<TLRHolder*>(object)->GetPicture()));
    ASSERT_GE(taps.size(), 4u);

    for (const auto& [object, point] : taps)
    {
        Level().DropChain();
        Level().OnMouseDown(point);
        Level().OnMouseUp(point);
        const std::list<TLRObject*>& queue = Level().GetKetta()->GetQueue();
        const bool sent =
            Level().GetKetta()->GetTarget() == object || std::find(queue.begin(), queue.end(), object) != queue.end();
        EXPECT_TRUE(sent) << "kind " << object->GetObjectID() << " drawn at (" << point.x << ", " << point.y << ")";
    }
}

TEST_P(WorldTaps, TheStovesTurnSignsAreDrawnOverTheHeroineStandingAtTheStove)
{
    ASSERT_GT(Count(kObjStove), 0);
    TLRKetta* heroine = Level().GetKetta();
    for (TLRObject* stove : Level().GetObjects())
    {
        if (!stove->IsObjectID(kObjStove))
            continue;
        const TPoint cell = stove->GetControlPoint();
        heroine->SetPosition(TVec2(cell.x * 16.0f + 8.0f, cell.y * 16.0f + 8.0f));
        // Her dishes are drawn one layer over her body.
        const int heroineTop = heroine->GetBodySprite()->GetLayer() + 1;
        stove->SetPointer(true, 1);
        for (const TSpritePtr& mark : stove->GetCheckMarks().GetMarks())
            EXPECT_GT(mark->GetLayer(), heroineTop) << "a stove's check mark under the heroine";
        EXPECT_GT(stove->GetCheckMarks().GetNumber()->GetLayer(), heroineTop);
        stove->SetPointer(false, 0);
        // The turn it asks for: the bubble over the stove and the trigger at her feet.
        auto* heat = static_cast<TLRStove*>(stove);
        EXPECT_GT(heat->GetQualityRequest().GetCloudSprite()->GetLayer(), heroineTop) << "the turn bubble under her";
        EXPECT_GT(heat->GetQualityRequest().GetObjectSprite()->GetLayer(), heroineTop) << "the turn bubble under her";
        EXPECT_GT(heat->GetQualityTrigger()->GetPicture()->GetLayer(), heroineTop) << "the turn trigger under her";
        // She stands in front of the stove itself.
        EXPECT_LT(heat->GetMainSprite()->GetLayer(), heroine->GetBodySprite()->GetLayer()) << "the stove over her";
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldTaps,
                         ::testing::Values(TTapWorld{2, "LogRide"}, TTapWorld{3, "HauntedHouse"},
                                           TTapWorld{4, "Submarine"}, TTapWorld{5, "TreeTops"}),
                         TapWorldName);

} // namespace
} // namespace restaurant_test
