// The shop room backdrops: which pieces each room shows and where, the guest tables by the
// next level's seats, the centre table and fresh box by its record, the dimming that spares the borders,
// the overlay, and missing interior elements.
#include <gtest/gtest.h>

#include "progress/userdata.h"
#include "shop/room.h"
#include "shop/room_fixture.h"
#include "support/debug_capture.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;
using restaurant_test::Where;

namespace shop_test {
namespace {

bool Shows(const TSHRoomPieces& pieces, const char* element)
{
    const TSpritePtr sprite = pieces.Find(element);
    return sprite && sprite->GetTexture() != nullptr;
}

class PirateShipRoom : public ShopRoomTest
{
protected:
    PirateShipRoom() : ShopRoomTest(1) {}
};

class LogRideRoom : public ShopRoomTest
{
protected:
    LogRideRoom() : ShopRoomTest(2) {}
};

// The guest tables are those of the level the shop leads to, whatever the level just played had.
TEST_F(LogRideRoom, GuestTablesFollowTheNextLevelsSeats)
{
    const struct
    {
        int seats;
        bool first, second, third;
    } kCases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, false, false}, {3, true, true, false},
                  {4, true, true, false},   {5, true, true, true},   {8, true, true, true}};
    for (const auto& c : kCases)
    {
        NextLevel(c.seats);
        PreviousLevel(8 - c.seats);
        TSHRoomLogRide room;
        const TSHRoomPieces& pieces = room.GetPieces();
        EXPECT_EQ(c.first, Shows(pieces, "customer_table01")) << c.seats;
        EXPECT_EQ(c.second, Shows(pieces, "customer_table02")) << c.seats;
        EXPECT_EQ(c.third, Shows(pieces, "customer_table03")) << c.seats;
        // Shown or not, each table stands at its own place on its layer.
        const struct
        {
            const char* element;
            TVec2 where;
        } kPlaces[] = {{"customer_table01", {260.0f, 300.0f}},
                       {"customer_table02", {490.0f, 300.0f}},
                       {"customer_table03", {720.0f, 300.0f}}};
        for (const auto& place : kPlaces)
        {
            const TSpritePtr table = pieces.Find(place.element);
            ASSERT_TRUE(table) << place.element;
            EXPECT_EQ(place.where, Where(*table)) << place.element << " with " << c.seats << " seats";
            EXPECT_EQ(95, table->GetLayer()) << place.element << " with " << c.seats << " seats";
        }
    }
}

// The centre table and the fresh box are those the next level's room has, where it stands them:
// the narrow table, or the wide one once the second place is there; the box at 1.
TEST_F(LogRideRoom, TheCentreTableAndTheFreshBoxAreTheNextLevelsAtItsPlaces)
{
    const struct
    {
        int places, freshBox;
        bool narrow, wide, box;
    } kCases[] = {
        {0, 0, true, false, false}, {1, 0, false, true, false}, {1, 1, false, true, true}, {0, 2, true, false, false}};
    for (const auto& c : kCases)
    {
        StartRecord().mUpgVegetPlace = c.places;
        StartRecord().mUpgMcFreshBox = c.freshBox;
        TSHRoomLogRide room;
        const TSHRoomPieces& pieces = room.GetPieces();
        EXPECT_EQ(c.narrow, Shows(pieces, "center_table_w1")) << c.places << c.freshBox;
        EXPECT_EQ(c.wide, Shows(pieces, "center_table_w2")) << c.places << c.freshBox;
        EXPECT_EQ(c.box, Shows(pieces, "mc_heart_keep")) << c.places << c.freshBox;
        if (c.narrow)
            EXPECT_EQ(TVec2(700.0f, 514.0f), Where(*pieces.Find("center_table_w1")));
        if (c.wide)
            EXPECT_EQ(TVec2(680.0f, 514.0f), Where(*pieces.Find("center_table_w2")));
        if (c.box)
            EXPECT_EQ(TVec2(985.0f, 408.0f), Where(*pieces.Find("mc_heart_keep")));
    }
}

// The cook is no piece of the room: the preview builds her as her level does.
TEST_F(LogRideRoom, ShowsItsFurnitureAndTheBorders)
{
    StartRecord().mUpgMeatProd2 = 1;
    TSHRoomLogRide room;
    const TSHRoomPieces& pieces = room.GetPieces();
    EXPECT_EQ(16, pieces.Count());
    for (const char* element :
         {"center_table_w1", "right_table_raw01", "left_table_raw01", "greenbin", "dish_of_the_day_on", "counter1",
          "trashbin_over", "shop_border_bottom", "shop_border_top", "shop_border_left", "shop_border_right"})
        EXPECT_TRUE(Shows(pieces, element)) << element;
    EXPECT_EQ(nullptr, pieces.Find("granny"));
    // The level's room has no foot under its centre table and no second right work table.
    for (const char* element : {"center_table01", "right_table_raw02"})
        EXPECT_FALSE(Shows(pieces, element)) << element;
    EXPECT_EQ(fx::Texture("restaurants/{world}/interior/dish_of_the_day_off"),
              pieces.Find("dish_of_the_day_on")->GetTexture());
    EXPECT_EQ(TVec2(512.0f, 706.0f), Where(*pieces.Find("shop_border_bottom")));
    EXPECT_EQ(1000, pieces.Find("shop_border_bottom")->GetLayer());
    EXPECT_EQ(28, room.GetObjectID());
    EXPECT_TRUE(room.IsObjectID(kObjRoom));
    EXPECT_FALSE(room.IsObjectID(kObjTrashbin));
}

class HauntedHouseRoom : public ShopRoomTest
{
protected:
    HauntedHouseRoom() : ShopRoomTest(3) {}
};

// The kitchen's left work table, under the sources, is the one the world's level draws.
void ExpectTheWorldsLeftWorkTable(const TSHRoomPieces& pieces)
{
    const TSpritePtr table = pieces.Find("left_table_raw01");
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(fx::Texture("restaurants/{world}/interior/left_table_raw"), table->GetTexture());
    EXPECT_EQ(TVec2(320.0f, 640.0f), Where(*table));
}

TEST_F(LogRideRoom, TheLeftWorkTableIsTheWorldsOwnAtItsInteriorPlace)
{
    TSHRoomLogRide room;
    ExpectTheWorldsLeftWorkTable(room.GetPieces());
}

TEST_F(HauntedHouseRoom, TheLeftWorkTableIsTheWorldsOwnAtItsInteriorPlace)
{
    TSHRoom02 room;
    ExpectTheWorldsLeftWorkTable(room.GetPieces());
}

TEST_F(LogRideRoom, DimmingSparesTheBorders)
{
    TSHRoomLogRide room;
    room.SetTint(kHalf);
    const TSHRoomPieces& pieces = room.GetPieces();
    EXPECT_EQ(0.5f, pieces.Find("counter1")->mDrawSpec.mTint.r);
    EXPECT_EQ(0.5f, pieces.Find("greenbin")->mDrawSpec.mTint.r);
    for (const char* border : {"shop_border_bottom", "shop_border_top", "shop_border_left", "shop_border_right"})
        EXPECT_EQ(1.0f, pieces.Find(border)->mDrawSpec.mTint.r) << border;
}

TEST_F(LogRideRoom, JoinsTheOverlayAndLeavesIt)
{
    auto room = std::make_unique<TSHRoomLogRide>();
    const TSpritePtr border = room->GetPieces().Find("shop_border_right");
    const TSpritePtr counter = room->GetPieces().Find("counter1");
    EXPECT_EQ(3, border.use_count());
    room.reset();
    EXPECT_EQ(1, border.use_count());
    EXPECT_EQ(1, counter.use_count());
}

TEST_F(LogRideRoom, MissingInteriorElementsLeaveTheirPiecesEmptyWithADebugLine)
{
    TiXmlDocument* interior = TResourceManager::GetInstance()->GetXml("config/{world}/interior.xml");
    ASSERT_NE(nullptr, interior);
    TiXmlElement* root = interior->FirstChildElement("interior");
    root->RemoveChild(root->FirstChildElement("greenbin"));
    Testing::TDebugCapture capture;
    TSHRoomLogRide room;
    EXPECT_TRUE(capture.Contains("greenbin"));
    EXPECT_FALSE(Shows(room.GetPieces(), "greenbin"));
    EXPECT_TRUE(Shows(room.GetPieces(), "counter1"));
}

TEST_F(LogRideRoom, ANextLevelWithoutPlacesHasNoGuestTables)
{
    NextLevel(-1);
    Testing::TDebugCapture capture;
    TSHRoomLogRide room;
    EXPECT_TRUE(capture.Contains("places"));
    EXPECT_FALSE(Shows(room.GetPieces(), "customer_table01"));
}

// The ship's room has the centre table's top its level has, over the table.
TEST_F(PirateShipRoom, TheCentreTableTopIsTheNextLevels)
{
    for (int places : {0, 1})
    {
        StartRecord().mUpgVegetPlace = places;
        TSHRoom01 room;
        EXPECT_TRUE(Shows(room.GetPieces(), "center_table01")) << places;
        EXPECT_EQ(places == 0, Shows(room.GetPieces(), "center_table_w1")) << places;
        EXPECT_EQ(places != 0, Shows(room.GetPieces(), "center_table_w2")) << places;
        EXPECT_FALSE(Shows(room.GetPieces(), "right_table_raw02")) << places;
    }
}

TEST_F(PirateShipRoom, DimmingSparesTheBordersAndTheTrashCover)
{
    TSHRoom01 room;
    room.SetTint(kHalf);
    const TSHRoomPieces& pieces = room.GetPieces();
    EXPECT_EQ(16, pieces.Count());
    EXPECT_EQ(7, room.GetObjectID());
    for (const char* dimmed :
         {"center_table01", "center_table_w1", "left_table_raw01", "counter1", "greenbin", "customer_table01"})
        EXPECT_EQ(0.5f, pieces.Find(dimmed)->mDrawSpec.mTint.g) << dimmed;
    for (const char* kept : {"trashbin_over", "shop_border_left", "shop_border_right"})
        EXPECT_EQ(1.0f, pieces.Find(kept)->mDrawSpec.mTint.g) << kept;
}

TEST_F(PirateShipRoom, DestroyedAfterTheOverlayItTouchesNothing)
{
    auto room = std::make_unique<TSHRoom01>();
    TSpriteHolder::Delete();
    room.reset();
    TSpriteHolder::Create();
    SUCCEED();
}

} // namespace
} // namespace shop_test
