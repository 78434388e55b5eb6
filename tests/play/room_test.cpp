// The restaurant room: the pieces its upgrades and seats choose, the closed sign once time is up,
// and the dish-of-the-day sign switching and blinking.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/level_fixture.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "restaurant/play/room.h"
#include "support/debug_capture.h"
#include "support/drawn_rect.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/spritetext.h"

using namespace VT51;
using restaurant_test::Where;

namespace restaurant_test {
namespace {

// Seats stand side by side from column 20 on row 12, so two seats give x="20" and x="21". Zero
// seats still write an empty places element, which is not the same level as one lacking the
// element.
std::string SeatsLevel(int seats)
{
    std::string places;
    for (int i = 0; i < seats; ++i)
        places += "<p x=\"" + std::to_string(20 + i) + "\" y=\"12\" type=\"2\"/>";
    return "<level1 level_time=\"60\"><places>" + places + "</places></level1>";
}

// The {world} part goes to fx::Texture unreplaced, so the same short name serves whichever world
// is current. The tests compare the result with a piece's own texture.
TTexturePtr Picture(const std::string& name)
{
    return fx::Texture(("restaurants/{world}/" + name).c_str());
}

// Each test starts from a level of six seats and three portions of the dish of the day. Tests
// change the record or the level first and build their own TLRRoom01 afterwards, since the pieces
// are chosen while the room is constructed.
class Room : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        Select(SeatsLevel(6));
        Record().mDishDay1Count = 3;
    }
};

TEST_F(Room, UpgradesChooseTheNumberedPictures)
{
    // A null name expects a piece without a picture. The wall counts one ahead of the others:
    // level 0 already shows wall01, while the kitchen floor and the decor reach their 01 pictures
    // only at level 1.
    const struct
    {
        int level;
        const char* wall;
        const char* kitchenFloor;
        const char* decor1;
    } kCases[] = {
        {0, "interior/wall01", nullptr, nullptr},
        {1, "interior/wall02", "interior/floor_kitchen01", "interior/decor101"},
        {2, "interior/wall03", "interior/floor_kitchen02", "interior/decor102"},
    };
    for (const auto& c : kCases)
    {
        Record().mUpgWall = c.level;
        Record().mUpgFloorKitchen = c.level;
        Record().mUpgInterior01 = c.level;
        TLRRoom01 room;
        // Checked apart from the comparison below, which would also pass if both textures were
        // null.
        EXPECT_NE(nullptr, room.GetWall()->GetTexture()) << c.level;
        EXPECT_EQ(Picture(c.wall), room.GetWall()->GetTexture()) << c.level;
        EXPECT_EQ(c.kitchenFloor ? Picture(c.kitchenFloor) : nullptr, room.GetKitchenFloor()->GetTexture()) << c.level;
        EXPECT_EQ(c.decor1 ? Picture(c.decor1) : nullptr, room.GetDecor(0)->GetTexture()) << c.level;
    }
}

TEST_F(Room, EveryUpgradeLevelDrawsAFinerRoomAndTheFloorReachesUnderTheKitchen)
{
    // Samples of the drawn screen between the rows, every 8 pixels.
    const auto rows = [this](int top, int bottom) {
        std::vector<uint32_t> pixels;
        // Columns run from 4 to 1020, 128 samples a row; rows(0, 170) takes the 22 rows from 0 to
        // 168, 2816 samples in all.
        for (int y = top; y < bottom; y += 8)
            for (int x = 4; x < 1024; x += 8)
                pixels.push_back(Pixel(x, y));
        return pixels;
    };
    std::vector<uint32_t> walls[3], floors[3];
    for (int level = 0; level <= 2; ++level)
    {
        TLevelData& record = Record();
        // The loop walks pointers to members, so one assignment sets each listed upgrade to the
        // same level.
        for (int TLevelData::*upgrade :
             {&TLevelData::mUpgWall, &TLevelData::mUpgFloor, &TLevelData::mUpgFloorKitchen, &TLevelData::mUpgFloorDecor,
              &TLevelData::mUpgInterior01, &TLevelData::mUpgInterior02, &TLevelData::mUpgInterior03,
              &TLevelData::mUpgHeater, &TLevelData::mUpgVegetPlace})
            record.*upgrade = level;
        // Capped at 1, so levels 1 and 2 differ only through the upgrades set in the loop above.
        record.mUpgMcFreshBox = std::min(level, 1);
        // The room must be alive when Draw runs, and it is gone before the next level's room is
        // built, so no two levels share a picture.
        TLRRoom01 room;
        Draw();
        SavePicture("room_upgrade" + std::to_string(level));
        walls[level] = rows(0, 170);
        floors[level] = rows(176, 550);
        // Under the counter the kitchen is floored at every level: never the cleared black.
        for (const int x : {60, 512, 980})
            EXPECT_NE(0u, Pixel(x, 620) & 0xFFFFFFu) << "level " << level << ", x " << x;
    }
    for (int level = 1; level <= 2; ++level)
    {
        // Only neighbouring levels are compared, and a single differing sample is enough to pass.
        EXPECT_NE(walls[level - 1], walls[level]) << "the wall at level " << level;
        EXPECT_NE(floors[level - 1], floors[level]) << "the floor at level " << level;
    }
}

TEST_F(Room, ADecorIsPlacedByTheElementOfItsPictureAndWithoutOneStaysAtTheOrigin)
{
    // Only the second decor is raised. The third keeps its level and serves below as the piece
    // without a picture.
    Record().mUpgInterior02 = 2;
    TLRRoom01 room;
    // interior02_2 of the log ride's interior file.
    const TiXmlElement* piece = TResourceManager::GetInstance()
                                    ->GetXml("config/log_ride/interior.xml")
                                    ->FirstChildElement()
                                    ->FirstChildElement("interior02_2");
    ASSERT_NE(nullptr, piece);
    // The expected place is read from the same element, so moving the piece in the file keeps the
    // test valid. The layer below is a written number and has to be changed by hand.
    EXPECT_EQ(TVec2(kitchen::AttributeFloat(piece, "pos_x"), kitchen::AttributeFloat(piece, "pos_y")),
              Where(*room.GetDecor(1)));
    EXPECT_EQ(6, room.GetDecor(1)->GetLayer());
    EXPECT_EQ(TVec2(0, 0), Where(*room.GetDecor(2)));
    EXPECT_EQ(nullptr, room.GetDecor(2)->GetTexture());
}

TEST_F(Room, GuestTablesFollowTheLevelsSeats)
{
    // A table appears for every two seats begun: 3 seats need two tables, 4 still fit at two, and
    // 5 bring the third.
    const struct
    {
        int seats;
        bool tables[3];
    } kCases[] = {{0, {false, false, false}},
                  {1, {true, false, false}},
                  {3, {true, true, false}},
                  {4, {true, true, false}},
                  {5, {true, true, true}}};
    for (const auto& c : kCases)
    {
        Select(SeatsLevel(c.seats));
        TLRRoom01 room;
        for (int table = 0; table < 3; ++table)
            EXPECT_EQ(c.tables[table], room.GetGuestTable(table)->GetTexture() != nullptr)
                << c.seats << " seats, table " << table + 1;
    }
}

TEST_F(Room, ALevelWithoutPlacesHasNoTablesAndSaysSo)
{
    Select(R"(<level1 level_time="60"/>)");
    // The capture has to exist before the room is built, because the message is expected from the
    // construction itself.
    Testing::TDebugCapture debug;
    TLRRoom01 room;
    EXPECT_TRUE(debug.Contains("places"));
    for (int table = 0; table < 3; ++table)
        EXPECT_EQ(nullptr, room.GetGuestTable(table)->GetTexture());
}

TEST_F(Room, AWorldWithoutAnInteriorFileKeepsEveryPieceAtTheOrigin)
{
    // Set after the fixture's SetUp and before the room is built, so the room looks for its
    // interior file in this world.
    GetShellLink().currentWorld = 3; // the asset pack holds no room of world 3
    Testing::TDebugCapture debug;
    TLRRoom01 room;
    room.Update(0.1f);
    EXPECT_TRUE(debug.Contains("interior.xml"));
    EXPECT_EQ(TVec2(0, 0), Where(*room.GetWall()));
    EXPECT_EQ(0, room.GetWall()->GetLayer());
}

class RoomClosed : public Room
{
protected:
    // White words on the closed sign's board: white pixels with the board's red beside them (the
    // wall behind the sign may show white clouds, on blue).
    bool TextShows(TSprite& sign) const
    {
        const auto white = [](uint32_t colour) {
            return ((colour >> 16) & 0xFF) > 200 && ((colour >> 8) & 0xFF) > 200 && (colour & 0xFF) > 200;
        };
        const auto red = [](uint32_t colour) {
            return ((colour >> 16) & 0xFF) > 150 && ((colour >> 8) & 0xFF) < 100 && (colour & 0xFF) < 100;
        };
        const TRect board = VT51::Testing::DrawnRect(sign);
        // The board is clipped to the screen, and columns stop 4 pixels short of each side because
        // the test reads x - 4 and x + 4: the last x is kScreenWidth - 5, whose right neighbour is
        // the last column. The pixels are those of the latest Draw, so call it first.
        for (int y = std::max(0, board.top); y < std::min(kScreenHeight, board.bottom); ++y)
            for (int x = std::max(4, board.left); x < std::min(kScreenWidth - 4, board.right); ++x)
                if (white(Pixel(x, y)) && (red(Pixel(x - 4, y)) || red(Pixel(x + 4, y))))
                    return true;
        return false;
    }
};

TEST_F(RoomClosed, TheClosedSignAndTextAppearWhenTimeRunsOutAndStay)
{
    TLRRoom01 room;
    room.Update(0.1f);
    Draw();
    EXPECT_FALSE(room.GetClosedSign()->IsVisible());
    EXPECT_FALSE(TextShows(*room.GetClosedSign()));

    TUserData::GetInstance()->mLevelTimeLeft = 0.0f;
    room.Update(0.1f);
    Draw();
    EXPECT_TRUE(room.GetClosedSign()->IsVisible());
    EXPECT_TRUE(room.GetClosedText()->IsVisible());
    EXPECT_TRUE(TextShows(*room.GetClosedSign())) << "the string's own colour draws the words";
    SavePicture("room_closed");
    ExpectWhiteWordsInTheMiddleOfTheBoard(*room.GetClosedSign());

    // Time is given back to show that closing is not undone: the sign does not follow the clock
    // once it is up.
    TUserData::GetInstance()->mLevelTimeLeft = 5.0f;
    room.Update(0.1f);
    EXPECT_TRUE(room.GetClosedSign()->IsVisible());
    EXPECT_TRUE(room.GetClosedText()->IsVisible());
}

TEST_F(Room, TheSignSwitchesOffOnTheFrameAfterTheLastPortion)
{
    TLRRoom01 room;
    EXPECT_EQ(Picture("interior/dish_of_the_day_on"), room.GetDishOfTheDaySign()->GetTexture());
    // The room already exists here, so the new picture can only come from Update reading the count
    // again.
    Record().mDishDay1Count = 0;
    room.Update(0.02f);
    EXPECT_EQ(Picture("interior/dish_of_the_day_off"), room.GetDishOfTheDaySign()->GetTexture());
}

TEST_F(Room, HighlightingBlinksTheSignAndRepeats)
{
    TLRRoom01 room;
    room.HighLight(true);
    EXPECT_TRUE(room.GetDishOfTheDayHighlight()->IsVisible());
    // Each bound starts at the opposite end, so the first alpha sets both. A glow that never
    // changed would leave them equal and fail the check below.
    float lowest = 1.0f, highest = 0.0f;
    // 200 frames of 0.05 make ten seconds of blinking.
    for (int frame = 0; frame < 200; ++frame)
    {
        room.Update(0.05f);
        const float alpha = room.GetDishOfTheDayHighlight()->mDrawSpec.mAlpha;
        lowest = std::min(lowest, alpha);
        highest = std::max(highest, alpha);
    }
    EXPECT_LT(lowest, highest) << "the glow follows the curve";
    EXPECT_FALSE(room.GetBlinkPlayer().IsComplete()) << "the player restarts when its curves end";
    room.HighLight(false);
    EXPECT_FALSE(room.GetDishOfTheDayHighlight()->IsVisible());
}

TEST_F(Room, HighlightingWithNoPortionsLeftShowsTheGlowWithoutRestartingTheBlink)
{
    TLRRoom01 room;
    room.HighLight(true);
    // Moves the player's time off zero; otherwise a restart could not be told from no restart.
    room.Update(0.3f);
    room.HighLight(false);
    const float time = room.GetBlinkPlayer().GetTime();
    ASSERT_GT(time, 0.0f);

    Record().mDishDay1Count = 0;
    room.HighLight(true);
    EXPECT_TRUE(room.GetDishOfTheDayHighlight()->IsVisible());
    // No Update has run since the time was read, so an equal time means that HighLight left the
    // player alone.
    EXPECT_FLOAT_EQ(time, room.GetBlinkPlayer().GetTime());

    // The glow is switched off first, so that the next call turns it on anew, this time with
    // portions left.
    room.HighLight(false);
    Record().mDishDay1Count = 2;
    room.HighLight(true);
    EXPECT_NE(time, room.GetBlinkPlayer().GetTime()) << "with portions left it starts over";
}

} // namespace
} // namespace restaurant_test
