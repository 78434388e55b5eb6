// The pirate ship's room: the pieces its upgrades, counters and seats choose, the dish-of-the-day
// sign lit, unlit and glowing, the closed sign once time is up, and an interior file that lacks a
// piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "pirateship/play/room.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"

using namespace VT51;
using restaurant_test::Where;

namespace ps_test {
namespace {

// Builds the pirate ship's room from three shared inputs and checks the sprites it ends up with:
// the user data's level record, the current level element and the cached interior file. The
// fixture resets those inputs to a plain room with one counter, six seats, portions left and time
// on the clock. A test then changes an input, constructs a TPSRoom01 and compares its textures,
// layers and positions with named pictures or with the file's own attributes. Upgrades, counters
// and seats are set before the room is constructed, while portions and remaining time are also
// changed under a living room and take effect on its next Update.
constexpr const char* kInteriorFile = "config/pirate_ship/interior.xml";

TLevelData& Record()
{
    // The reference leads into the singleton itself, so a write through it is what the next room
    // reads.
    return TUserData::GetInstance()->mLevelData;
}

TTexturePtr Picture(const std::string& name)
{
    // Pieces are compared by texture handle, so the checks rely on the same name giving an equal
    // handle each time it is asked for.
    return fx::Texture(("restaurants/pirate_ship/" + name).c_str());
}

TiXmlElement* InteriorElement(const char* name)
{
    // The element belongs to the resource manager's document and is not a copy. WithoutPiece
    // depends on that: what it removes here is also gone for a room built afterwards. A missing
    // file or root gives null, which the callers assert against.
    TiXmlDocument* file = TResourceManager::GetInstance()->GetXml(kInteriorFile);
    TiXmlElement* interior = file ? file->FirstChildElement("interior") : nullptr;
    return interior ? interior->FirstChildElement(name) : nullptr;
}

// Runs the body with the interior file lacking the named piece, which is put back afterwards.
template <class Body>
void WithoutPiece(const char* name, Body body)
{
    TiXmlElement* piece = InteriorElement(name);
    ASSERT_NE(nullptr, piece) << name;
    // The parent and the clone must be taken first, because RemoveChild deletes the node and
    // leaves the piece pointer dangling.
    TiXmlNode* interior = piece->Parent();
    std::unique_ptr<TiXmlNode> kept(piece->Clone());
    interior->RemoveChild(piece);
    body();
    // InsertEndChild stores its own copy, so the clone is still freed by its unique_ptr. The piece
    // returns as the last child, which is harmless to lookups by name. A fatal assertion inside
    // the body leaves only the body, so this line still runs.
    interior->InsertEndChild(*kept);
}

void SetUpgrades(int level)
{
    TLevelData& record = Record();
    // Pointers to members let one loop write the same level to all nine upgrades. The counter
    // count is not among them and has to be set separately.
    for (int TLevelData::*upgrade :
         {&TLevelData::mUpgWall, &TLevelData::mUpgFloor, &TLevelData::mUpgFloorKitchen, &TLevelData::mUpgFloorDecor,
          &TLevelData::mUpgInterior01, &TLevelData::mUpgInterior02, &TLevelData::mUpgInterior03,
          &TLevelData::mUpgHeater, &TLevelData::mUpgVegetPlace})
        record.*upgrade = level;
}

class PSRoom : public PSTest
{
protected:
    void SetUp() override
    {
        PSTest::SetUp();
        SelectSeats(6);
        SetUpgrades(0);
        Record().mCounters = 1;
        // With portions left the sign starts lit, and with time left below the closed sign starts
        // hidden, so a test has to change only the value it is about.
        Record().mDishDay1Count = 3;
        TUserData::GetInstance()->mLevelTimeLeft = 60.0f;
    }

    void TearDown() override
    {
        // The element lives in the document this fixture owns. Clearing the pointer keeps the
        // singleton from holding it after the fixture is destroyed.
        TUserData::GetInstance()->mLevelElement = nullptr;
        PSTest::TearDown();
    }

    // The level element with that many places, made the current level's.
    void SelectSeats(int seats)
    {
        // Each seat gets its own x, so six seats run from 20 to 25. Zero seats still produce an
        // empty places element, which is a different case from a level that has none.
        std::string places;
        for (int i = 0; i < seats; ++i)
            places += "<p x=\"" + std::to_string(20 + i) + "\" y=\"12\"/>";
        SelectLevel("<level1 level_time=\"60\"><places>" + places + "</places></level1>");
    }

    void SelectLevel(const std::string& xml)
    {
        // Replacing the document destroys the former one, so the user data's element pointer is
        // stale until the last line sets it again. No room may be built or updated in between.
        mLevel = std::make_unique<TiXmlDocument>();
        mLevel->Parse(xml.c_str());
        TUserData::GetInstance()->mLevelElement = mLevel->FirstChildElement();
    }

private:
    std::unique_ptr<TiXmlDocument> mLevel;
};

TEST_F(PSRoom, IsARoomAndIsNeverTapped)
{
    TPSRoom01 room;
    EXPECT_EQ(7, room.GetObjectID());
    EXPECT_FALSE(room.HitTest(TPoint{512, 300}, TDrawSpec()));
}

TEST_F(PSRoom, WithoutUpgradesShowsTheFirstWallAndFloorAndTheOnePlaceTop)
{
    TPSRoom01 room;
    EXPECT_EQ(Picture("interior/wall01"), room.GetWall()->GetTexture());
    EXPECT_EQ(Picture("interior/floor01"), room.GetFloor()->GetTexture());
    EXPECT_EQ(Picture("interior/center_table01"), room.GetCentreTable()->GetTexture());
    EXPECT_EQ(Picture("interior/center_table_w1"), room.GetCentreTableTop()->GetTexture());
    EXPECT_EQ(Picture("interior/counter1"), room.GetCounter()->GetTexture());
    EXPECT_EQ(nullptr, room.GetKitchenFloor()->GetTexture());
    EXPECT_EQ(nullptr, room.GetFloorDecor()->GetTexture());
    for (int i = 0; i < 3; ++i)
    {
        // A decoration that was not bought has neither picture nor layer. Guest tables differ:
        // they keep a layer even when they show nothing.
        EXPECT_EQ(nullptr, room.GetDecor(i)->GetTexture()) << "decoration " << i + 1;
        EXPECT_EQ(0, room.GetDecor(i)->GetLayer()) << "decoration " << i + 1;
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(nullptr, room.GetFoodHolderTable(i)->GetTexture()) << "holder table " << i + 1;
    // Every piece is in the file and placed by it.
    for (const auto& [element, sprite] :
         {std::pair{"wall", room.GetWall()}, std::pair{"floor", room.GetFloor()},
          std::pair{"greenbin", room.GetGreenBin()}, std::pair{"center_table_w1", room.GetCentreTableTop()}})
    {
        // The expected place and layer are read from the file instead of being written here, so
        // moving a piece in the file does not break the test.
        const TiXmlElement* piece = InteriorElement(element);
        ASSERT_NE(nullptr, piece) << element;
        EXPECT_EQ(TVec2(std::stof(piece->Attribute("pos_x")), std::stof(piece->Attribute("pos_y"))), Where(*sprite))
            << element;
        EXPECT_EQ(std::stoi(piece->Attribute("layer")), sprite->GetLayer()) << element;
    }
}

TEST_F(PSRoom, UpgradeLevelsChooseTheNumberedPicturesAndTheirElements)
{
    // The wall starts at picture 01 without upgrades, so level 1 shows wall02. The kitchen floor,
    // floor decoration and third decoration start empty, so level 1 shows their 01. The table top
    // reaches w2 at level 1 and keeps it at level 2.
    const struct
    {
        int level;
        const char* wall;
        const char* kitchenFloor;
        const char* floorDecor;
        const char* decor3;
        const char* decor3Element;
        const char* top;
    } kCases[] = {
        {1, "interior/wall02", "interior/floor_kitchen01", "interior/floor_decor01", "interior/decor301",
         "interior03_1", "interior/center_table_w2"},
        {2, "interior/wall03", "interior/floor_kitchen02", "interior/floor_decor02", "interior/decor302",
         "interior03_2", "interior/center_table_w2"},
    };
    for (const auto& c : kCases)
    {
        SetUpgrades(c.level);
        TPSRoom01 room;
        EXPECT_EQ(Picture(c.wall), room.GetWall()->GetTexture()) << c.level;
        EXPECT_EQ(Picture(c.kitchenFloor), room.GetKitchenFloor()->GetTexture()) << c.level;
        EXPECT_EQ(Picture(c.floorDecor), room.GetFloorDecor()->GetTexture()) << c.level;
        EXPECT_EQ(Picture(c.decor3), room.GetDecor(2)->GetTexture()) << c.level;
        EXPECT_EQ(Picture(c.top), room.GetCentreTableTop()->GetTexture()) << c.level;
        // The third decoration takes its position from an element of its own for each level,
        // interior03_1 or interior03_2, so position is checked as well as picture.
        const TiXmlElement* piece = InteriorElement(c.decor3Element);
        ASSERT_NE(nullptr, piece);
        EXPECT_EQ(TVec2(std::stof(piece->Attribute("pos_x")), std::stof(piece->Attribute("pos_y"))),
                  Where(*room.GetDecor(2)))
            << c.level;
    }
}

TEST_F(PSRoom, TheHeaterShowsOneHolderTablePerLevel)
{
    for (const int heater : {0, 1, 2})
    {
        Record().mUpgHeater = heater;
        TPSRoom01 room;
        EXPECT_EQ(heater >= 1 ? Picture("objects/food_holder_st/food_holder01") : nullptr,
                  room.GetFoodHolderTable(0)->GetTexture())
            << heater;
        EXPECT_EQ(heater >= 2 ? Picture("objects/food_holder_st/food_holder02") : nullptr,
                  room.GetFoodHolderTable(1)->GetTexture())
            << heater;
    }
}

TEST_F(PSRoom, ASecondCounterEmptiesTheCounterPicture)
{
    Record().mCounters = 2;
    TPSRoom01 room;
    // The counter is not left without a texture as other absent pieces are; it holds the empty
    // picture. The second check makes sure that this picture differs from the real counter's.
    EXPECT_EQ(fx::Texture("ui/empty1"), room.GetCounter()->GetTexture());
    EXPECT_NE(Picture("interior/counter1"), room.GetCounter()->GetTexture());
}

TEST_F(PSRoom, GuestTablesFollowTheLevelsSeats)
{
    // One table serves two seats, rounded up: 3 seats need (3 + 1) / 2 = 2 tables, and 5 seats
    // need all three.
    const struct
    {
        int seats;
        bool tables[3];
    } kCases[] = {{0, {false, false, false}}, {1, {true, false, false}}, {2, {true, false, false}},
                  {3, {true, true, false}},   {4, {true, true, false}},  {5, {true, true, true}}};
    for (const auto& c : kCases)
    {
        SelectSeats(c.seats);
        TPSRoom01 room;
        for (int table = 0; table < 3; ++table)
        {
            EXPECT_EQ(c.tables[table] ? Picture("chairs/table01") : nullptr, room.GetGuestTable(table)->GetTexture())
                << c.seats << " seats, table " << table + 1;
            EXPECT_NE(0, room.GetGuestTable(table)->GetLayer()) << "placed whatever the seats";
        }
    }
}

TEST_F(PSRoom, ALevelWithoutPlacesHasNoTablesAndSaysSo)
{
    SelectLevel(R"(<level1 level_time="60"/>)");
    // The capture has to exist before the room, since the message is expected from the room's
    // construction.
    Testing::TDebugCapture debug;
    TPSRoom01 room;
    EXPECT_TRUE(debug.Contains("places"));
    for (int table = 0; table < 3; ++table)
        EXPECT_EQ(nullptr, room.GetGuestTable(table)->GetTexture());
}

TEST_F(PSRoom, APieceMissingFromTheInteriorFileStaysEmptyAndSaysSo)
{
    WithoutPiece("wall", [this] {
        Testing::TDebugCapture debug;
        TPSRoom01 room;
        // A frame is run and drawn as well, so the empty piece goes through Update and drawing and
        // not just construction.
        room.Update(0.1f);
        Draw();
        // The quotes are part of the match, so a message about a longer name that merely contains
        // the word does not pass.
        EXPECT_TRUE(debug.Contains("\"wall\"")) << debug.Text();
        EXPECT_EQ(nullptr, room.GetWall()->GetTexture());
        EXPECT_EQ(Picture("interior/floor01"), room.GetFloor()->GetTexture()) << "the other pieces stand";
    });
}

// The sign switches its picture every frame: without its place it would come back at the corner.
TEST_F(PSRoom, ASignMissingFromTheInteriorFileNeitherShowsNorGlows)
{
    WithoutPiece("dish_of_the_day_on", [] {
        Testing::TDebugCapture debug;
        TPSRoom01 room;
        room.HighLight(true);
        // Both states are tried because Update picks the picture from the portions. Only the lit
        // sign's element was removed, yet the unlit sign must stay empty too.
        for (int portions : {3, 0})
        {
            Record().mDishDay1Count = portions;
            room.Update(0.1f);
            EXPECT_EQ(nullptr, room.GetDishOfTheDaySign()->GetTexture()) << portions << " portions";
            EXPECT_FALSE(room.GetSignGlow()->IsVisible()) << portions << " portions";
        }
        EXPECT_TRUE(debug.Contains("\"dish_of_the_day_on\"")) << debug.Text();
    });
}

TEST_F(PSRoom, TheSignIsLitWhilePortionsLastAndUnlitHasNoGlow)
{
    Record().mDishDay1Count = 0;
    {
        TPSRoom01 room;
        EXPECT_EQ(Picture("interior/dish_of_the_day_off"), room.GetDishOfTheDaySign()->GetTexture());
    }
    // One portion is the smallest count that still lights the sign.
    Record().mDishDay1Count = 1;
    TPSRoom01 room;
    EXPECT_EQ(Picture("interior/dish_of_the_day_on"), room.GetDishOfTheDaySign()->GetTexture());
    room.HighLight(true);
    room.Update(0.02f);
    EXPECT_TRUE(room.GetSignGlow()->IsVisible());

    // The last portion goes: the level keeps asking for the glow, the sign stays dark.
    Record().mDishDay1Count = 0;
    for (int frame = 0; frame < 3; ++frame)
    {
        room.HighLight(true);
        room.Update(0.02f);
        EXPECT_EQ(Picture("interior/dish_of_the_day_off"), room.GetDishOfTheDaySign()->GetTexture());
        EXPECT_FALSE(room.GetSignGlow()->IsVisible());
        // IsGlowing reports what HighLight asked for, not what is seen: it stays true here while
        // the glow sprite is hidden.
        EXPECT_TRUE(room.IsGlowing());
    }
}

TEST_F(PSRoom, TheGlowPulsesWhileOnAndFollowsTheSign)
{
    TPSRoom01 room;
    EXPECT_FALSE(room.IsGlowing());
    EXPECT_FALSE(room.GetSignGlow()->IsVisible());
    room.HighLight(true);
    // The bounds start reversed so that the samples pull them into place. A constant alpha would
    // leave both equal and fail the check after the loop. The loop covers 200 * 0.05 = 10 seconds.
    float lowest = 1.0f, highest = 0.0f;
    for (int frame = 0; frame < 200; ++frame)
    {
        room.Update(0.05f);
        const float alpha = room.GetSignGlow()->mDrawSpec.mAlpha;
        lowest = std::min(lowest, alpha);
        highest = std::max(highest, alpha);
    }
    EXPECT_LT(lowest, highest) << "the glow follows the curve, over and over";
    EXPECT_EQ(room.GetDishOfTheDaySign().get(), room.GetSignGlow()->GetParent());
    room.HighLight(false);
    // Switching off hides the glow at once, with no Update in between.
    EXPECT_FALSE(room.GetSignGlow()->IsVisible());
    EXPECT_FALSE(room.IsGlowing());
}

TEST_F(PSRoom, TheClosedSignAndTextAppearWhenTimeRunsOutAndStay)
{
    TPSRoom01 room;
    room.Update(0.1f);
    EXPECT_FALSE(room.GetClosedSign()->IsVisible());
    EXPECT_FALSE(room.GetClosedText()->IsVisible());

    TUserData::GetInstance()->mLevelTimeLeft = 0.0f;
    room.Update(0.1f);
    EXPECT_TRUE(room.GetClosedSign()->IsVisible());
    EXPECT_TRUE(room.GetClosedText()->IsVisible());
    Draw();
    SavePicture("ps_room_closed");
    ExpectWhiteWordsInTheMiddleOfTheBoard(*room.GetClosedSign());

    // Time coming back must not reopen the ship: once shown, the sign and text stay for this room.
    TUserData::GetInstance()->mLevelTimeLeft = 5.0f;
    room.Update(0.1f);
    EXPECT_TRUE(room.GetClosedSign()->IsVisible());
    EXPECT_TRUE(room.GetClosedText()->IsVisible());
}

TEST_F(PSRoom, TheOverlayHoldsThePiecesForTheRoomsLife)
{
    TSpriteHolder* overlay = TSpriteHolder::GetInstance();
    ASSERT_NE(nullptr, overlay);
    const auto held = [overlay](const TSpritePtr& sprite) {
        const std::vector<TSpritePtr>& sprites = overlay->GetSprites();
        return std::count(sprites.begin(), sprites.end(), sprite);
    };
    const size_t before = overlay->GetSprites().size();
    // These pointers outlive the room on purpose. They keep the sprites alive, so the counts after
    // the block look for the same objects.
    TSpritePtr wall, sign;
    {
        TPSRoom01 room;
        wall = room.GetWall();
        sign = room.GetDishOfTheDaySign();
        EXPECT_EQ(1, held(wall));
        EXPECT_EQ(1, held(sign));
        EXPECT_EQ(0, held(room.GetSignGlow())) << "the glow draws as the sign's child";
        // The number counts the sprites the room adds to the overlay, without the glow, so adding
        // or dropping a piece changes it.
        EXPECT_EQ(before + 22, overlay->GetSprites().size());
    }
    EXPECT_EQ(0, held(wall));
    EXPECT_EQ(0, held(sign));
    EXPECT_EQ(before, overlay->GetSprites().size());
}

TEST_F(PSRoom, EveryUpgradeLevelDrawsAFinerRoom)
{
    // Samples of the drawn screen between the rows, every 8 pixels.
    const auto rows = [this](int top, int bottom) {
        std::vector<uint32_t> pixels;
        // Each row gives 128 samples, x from 4 to 1020. The wall band has 22 rows, 2816 samples,
        // and the floor band 33 rows, 4224 samples. Sizes match between levels, so vectors differ
        // only by colour.
        for (int y = top; y < bottom; y += 8)
            for (int x = 4; x < 1024; x += 8)
                pixels.push_back(Pixel(x, y));
        return pixels;
    };
    std::vector<uint32_t> walls[3], floors[3];
    for (int level = 0; level <= 2; ++level)
    {
        SetUpgrades(level);
        // The room dies at the end of each pass, which takes its pieces off the overlay before the
        // next level is drawn.
        TPSRoom01 room;
        Draw();
        SavePicture("ps_room_upgrade" + std::to_string(level));
        walls[level] = rows(0, 170);
        floors[level] = rows(176, 440);
        // The deck is floored everywhere below the wall: never the cleared black.
        for (const int x : {60, 512, 980})
            EXPECT_NE(0u, Pixel(x, 600) & 0xFFFFFFu) << "level " << level << ", x " << x;
    }
    for (int level = 1; level <= 2; ++level)
    {
        // Only neighbouring levels are compared, and one differing sample is enough to pass.
        EXPECT_NE(walls[level - 1], walls[level]) << "the wall at level " << level;
        EXPECT_NE(floors[level - 1], floors[level]) << "the floor at level " << level;
    }
}

} // namespace
} // namespace ps_test
