// Every shop of every world, in both modes, pictures the seats of the level it leads to as that
// level sets them: one seat for each of its places, at the place's point, in the colour of its
// type and numbered in the level's order, and the room's guest tables for that many seats. The
// level just played may have other places; they are not the ones the player meets next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/xml.h"
#include "pirateship/sim/table.h"
#include "progress/levelstart.h"
#include "progress/userdata.h"
#include "restaurant/guests/customerplace.h"
#include "shop/kept_level_elements.h"
#include "shop/preview.h"
#include "shop/room.h"
#include "shop/upgrades.h"
#include "support/restaurant_fixture.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace shop_test {
namespace {

// A seat as the player sees it: where it stands, its colour and its number.
struct TNextLevelSeat
{
    TPoint point;
    int colour = 0;
    int number = 0;
    bool operator==(const TNextLevelSeat& other) const
    {
        return point == other.point && colour == other.colour && number == other.number;
    }
};

std::ostream& operator<<(std::ostream& out, const TNextLevelSeat& seat)
{
    return out << "seat " << seat.number << " at " << seat.point.x << "," << seat.point.y << " colour " << seat.colour;
}

// The seats the level element sets, in its order.
std::vector<TNextLevelSeat> SeatsTheLevelSets(const TiXmlElement* level)
{
    std::vector<TNextLevelSeat> seats;
    const TiXmlElement* places = xmlattr::ChildElement(level, "places");
    for (const TiXmlElement* place = places ? places->FirstChildElement() : nullptr; place;
         place = place->NextSiblingElement())
    {
        const int type = xmlattr::AttributeInt(place, "type");
        seats.push_back({TPoint(xmlattr::AttributeInt(place, "x"), xmlattr::AttributeInt(place, "y")),
                         type >= 2 && type <= 7 ? type - 1 : 0, int(seats.size()) + 1});
    }
    return seats;
}

// The preview's seats in their numbers' order, and its room's pieces.
struct TPreviewSeats
{
    std::vector<TNextLevelSeat> seats;
    const TSHRoomPieces* room = nullptr;
};

TPreviewSeats SeatsThePreviewShows(TSHLevel& preview)
{
    TPreviewSeats shown;
    if (auto* ship = dynamic_cast<TPSSHLevel*>(&preview))
    {
        for (TPSCustomerPlace* seat : ship->GetTables())
            shown.seats.push_back({seat->GetControlPoint(), seat->GetColor(), seat->GetNumber()});
        for (TPSGameObject* object : ship->GetObjects())
            if (const auto* room = dynamic_cast<const TSHRoom01*>(object))
                shown.room = &room->GetPieces();
        return shown;
    }
    auto& kitchen = dynamic_cast<TSHKitchenPreview&>(preview);
    // The seats stand at the front of the list, the last of the level first.
    for (const TLRObject* object : kitchen.GetObjects())
    {
        if (const auto* seat = dynamic_cast<const TLRCustomerPlace*>(object))
            shown.seats.insert(shown.seats.begin(),
                               {seat->GetControlPoint(), int(seat->GetColor()), seat->GetNumber()});
        if (const auto* room = dynamic_cast<const TSHRestaurantRoom*>(object))
            shown.room = &room->GetPieces();
    }
    return shown;
}

bool PieceShows(const TSHRoomPieces& pieces, const char* element)
{
    const TSpritePtr piece = pieces.Find(element);
    return piece && piece->GetTexture();
}

std::vector<std::string> NextLevelPackFiles(int world)
{
    const std::string folder = world <= 3 ? "config/levels/version1/" : "config/levels/version2/";
    return {folder + "pack" + std::to_string(world) + ".xml", folder + "pack_expert" + std::to_string(world) + ".xml",
            "config/levels/version1/tutorial.xml", "config/pirate_ship/interior.xml"};
}

class PreviewOfTheNextLevel : public restaurant_test::RestaurantTest, public ::testing::WithParamInterface<int>
{
protected:
    PreviewOfTheNextLevel() : RestaurantTest(GetParam(), NextLevelPackFiles(GetParam())) {}

    void SetUp() override
    {
        RestaurantTest::SetUp();
        mKept.Keep();
    }

    void TearDown() override
    {
        mKept.PutBack();
        RestaurantTest::TearDown();
    }

    shop_test::TKeptLevelElements mKept;
};

TEST_P(PreviewOfTheNextLevel, EveryShopShowsTheSeatsAndGuestTablesOfTheLevelItLeadsTo)
{
    const int world = GetParam();
    TUserData* progress = TUserData::GetInstance();
    const struct
    {
        int mode;
        unsigned firstShop; // the level within the world
    } kModes[] = {{0, world == 1 ? 4u : 2u}, {1, 2u}};
    int seatsDifferFromThePreviousLevel = 0;
    for (const auto& m : kModes)
        for (unsigned inWorld = m.firstShop; inWorld <= 10; ++inWorld)
        {
            const unsigned level = 10 * unsigned(world - 1) + inWorld;
            SCOPED_TRACE(testing::Message()
                         << "world " << world << ", mode " << m.mode << ", the shop before level " << level);
            progress->mModeIndex = progress->mGameMode = m.mode;
            progress->SetCurrLevelNum(level);
            const TiXmlElement* next = progress->mLevelElement;
            ASSERT_NE(nullptr, next);
            progress->mPrevLevelData = TLevelData();
            level_start::RaiseSharedEquipment(progress->mPrevLevelData, progress->mPrevLevelElement);
            TSHUpgrades::Init();

            const std::vector<TNextLevelSeat> expected = SeatsTheLevelSets(next);
            ASSERT_FALSE(expected.empty());
            seatsDifferFromThePreviousLevel += expected != SeatsTheLevelSets(progress->mPrevLevelElement) ? 1 : 0;
            std::unique_ptr<TSHLevel> preview = TSHLevel::Create(world);
            ASSERT_NE(nullptr, preview);
            const TPreviewSeats shown = SeatsThePreviewShows(*preview);
            EXPECT_EQ(expected, shown.seats);
            ASSERT_NE(nullptr, shown.room);
            const size_t count = expected.size();
            EXPECT_EQ(count > 0, PieceShows(*shown.room, "customer_table01"));
            EXPECT_EQ(count > 2, PieceShows(*shown.room, "customer_table02"));
            EXPECT_EQ(count > 4, PieceShows(*shown.room, "customer_table03"));
        }
    // The check means something only where a level's places differ from the level's before it.
    RecordProperty("shops whose next level seats differently", seatsDifferFromThePreviousLevel);
}

INSTANTIATE_TEST_SUITE_P(Worlds, PreviewOfTheNextLevel, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "World" + std::to_string(info.param);
                         });

} // namespace
} // namespace shop_test
