// The main cooking stations as the level builds them: the station's picture and upgraded look
// from its id and the main-left upgrade levels, the times and offsets of the side's file, where
// its pictures stand and on which layers, its touch box and its item pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ox/drawspec.h"
#include "ox/texture.h"
#include "ox/xml.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/mainst.h"
#include "progress/userdata.h"
#include "sim_helpers.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "toolkit/quality.h"
#include "toolkit/spriteholder.h"

namespace {

using ps_test::TextureName;
using restaurant_test::Where;
using VT51::TPoint;
using VT51::TVec2;

// Builds cooking stations straight from an id and a side and checks what construction settled:
// picture, times, offsets, layers and visibility. Upgrade levels and the safe flame come from the
// shared user record, so a test writes them there before it constructs the station. No frame is
// run here; the only later changes come from direct calls such as SetPosition, SetLayer, SetTint
// and SetSelfItem.
constexpr bool kLeft = true;
constexpr bool kRight = false;

// The helpers write into the live user record, not a copy, so a level stays in force for the
// stations built after it until it is written again.
class PSMainSt : public ps_test::PSTest
{
protected:
    static TLevelData& Record() { return TUserData::GetInstance()->mLevelData; }
    static void SetMainLeftLevels(int first, int second)
    {
        Record().mUpgGarnishSt1 = first;
        Record().mUpgGarnishSt2 = second;
    }
};

// Every id the level can build, on both sides, at each upgrade level of main-left stations 1
// and 2: index 1 follows station 1's level, any other index station 2's.
TEST_F(PSMainSt, TheStationPictureFollowsItsIdAndItsMainLeftUpgrade)
{
    struct TCase
    {
        int id;
        bool side;
        const char* picture;
    };
    // Ids and pictures are not one to one: 102 and 103 borrow station101's picture and 203 borrows
    // station202's, while 301, 302 and 303 each have their own.
    const TCase cases[] = {
        {101, kLeft, "station101"},  {102, kLeft, "station101"},  {201, kLeft, "station201"},
        {202, kLeft, "station202"},  {101, kRight, "station101"}, {102, kRight, "station101"},
        {103, kRight, "station101"}, {201, kRight, "station201"}, {202, kRight, "station202"},
        {203, kRight, "station202"}, {301, kRight, "station301"}, {302, kRight, "station302"},
        {303, kRight, "station303"},
    };
    struct TLevels
    {
        int first, second;
    };
    // The uneven pairs 2/0 and 0/2 show which of the two levels a station listens to; 1/1 shows
    // that level one keeps the plain picture, and 3/3 that levels above two keep the upgraded one.
    for (const TLevels levels : {TLevels{0, 0}, TLevels{1, 1}, TLevels{2, 0}, TLevels{0, 2}, TLevels{3, 3}})
    {
        SetMainLeftLevels(levels.first, levels.second);
        for (const TCase& c : cases)
        {
            TPSMainSt station(c.id, c.side);
            // With levels 2/0, id 201 leaves 1 and takes level 2, giving "station201upg"; id 203
            // leaves 3, takes level 0 and shows plain "station202".
            const int level = c.id % 100 == 1 ? levels.first : levels.second;
            const std::string expected = std::string(c.picture) + (level >= 2 ? "upg" : "");
            // Both sides use the same picture names, so only the folder in the texture name tells
            // a left picture from a right one.
            const std::string folder = c.side ? TPSMainSt::kLeftFolder : TPSMainSt::kRightFolder;
            SCOPED_TRACE(testing::Message() << "station " << c.id << (c.side ? " left" : " right") << ", levels "
                                            << levels.first << "/" << levels.second);
            EXPECT_EQ(level, station.GetUpgradeLevel());
            EXPECT_EQ(expected, station.GetStationPicture().get_utf8());
            EXPECT_EQ(folder + expected, TextureName(station.GetStationSprite()));
        }
    }
}

TEST_F(PSMainSt, TheOnlySecondLeftStationStandsAtItsOwnPlaceWithStationTwosLevel)
{
    SetMainLeftLevels(0, 2);
    // 102 % 100 is 2, so this station takes the second level, 2, although it shows station 101's
    // picture.
    TPSMainSt station(102, kLeft);
    EXPECT_EQ("station101upg", std::string(station.GetStationPicture().get_utf8()));
    EXPECT_EQ(TVec2(622, 410), station.GetPosition());
    EXPECT_EQ(TPoint(39, 29), station.GetControlPoint());
    EXPECT_FLOAT_EQ(8.0f - 2.0f, station.GetCookTime(TPSMainSt::kLeftRaw1)) << "upgraded: cooks faster";

    SetMainLeftLevels(2, 0);
    // A new station is built because the levels have just changed; the expectations on the first
    // one belong to the old pair.
    TPSMainSt plain(102, kLeft);
    EXPECT_EQ("station101", std::string(plain.GetStationPicture().get_utf8())) << "station 1's level does not count";
    EXPECT_FLOAT_EQ(8.0f, plain.GetCookTime(TPSMainSt::kLeftRaw1));
}

TEST_F(PSMainSt, EachSideKeysItsTimesByItsRawCodes)
{
    TPSMainSt left(201, kLeft);
    EXPECT_FLOAT_EQ(8.0f, left.GetCookTime(12));
    EXPECT_FLOAT_EQ(16.0f, left.GetBadTime(12));
    EXPECT_FLOAT_EQ(6.0f, left.GetReadyTime(12));
    EXPECT_FLOAT_EQ(10.0f, left.GetCookTime(16));
    // A code without an entry answers zero rather than failing, so a zero time means that the side
    // does not cook that food.
    EXPECT_FLOAT_EQ(0.0f, left.GetCookTime(15)) << "the right side's raw food has no entry";
    // The step is the time one bar frame lasts: 8 / 8.2 is about 0.98 s.
    EXPECT_FLOAT_EQ(8.0f / 8.2f, left.GetCookStep(12));
    // The bad step leaves out seven seconds before dividing: (16 - 7) / 8.2 is about 1.10 s. A bad
    // time of seven seconds or less would give a zero or negative step.
    EXPECT_FLOAT_EQ((16.0f - 7.0f) / 8.2f, left.GetBadStep(12));
    EXPECT_FLOAT_EQ(6.0f / 8.2f, left.GetReadyStep(12));
    // The delay is a range of 2 to 3 s, whereas the wait below has 4 s at both ends and so is
    // fixed.
    EXPECT_FLOAT_EQ(2.0f, left.GetOperationDelay().minimum);
    EXPECT_FLOAT_EQ(3.0f, left.GetOperationDelay().maximum);
    EXPECT_FLOAT_EQ(4.0f, left.GetOperationWait().minimum);
    EXPECT_FLOAT_EQ(4.0f, left.GetOperationWait().maximum);
    // This is the wait that a bakeware upgrade puts in place of the normal 4 s.
    EXPECT_FLOAT_EQ(6.0f, left.GetUpgradedWait());
    EXPECT_FLOAT_EQ(1.0f, left.GetWarningDelay());
    EXPECT_FLOAT_EQ(2.0f, left.GetTimeDecrease());

    TPSMainSt right(301, kRight);
    EXPECT_FLOAT_EQ(7.0f, right.GetCookTime(15));
    EXPECT_FLOAT_EQ(15.0f, right.GetBadTime(15));
    EXPECT_FLOAT_EQ(0.0f, right.GetCookTime(12));
    EXPECT_FLOAT_EQ(0.0f, right.GetCookTime(16)) << "the second item's times go to no raw food on the right";
}

TEST_F(PSMainSt, BadTimesLeaveRoomForTheRedBarsBlink)
{
    for (const bool side : {kLeft, kRight})
    {
        TPSMainSt station(101, side);
        // The sides accept different codes; a code the station refuses has no bad time worth
        // comparing.
        for (const int code : {12, 16, 15})
            if (station.AcceptableItem(code))
            {
                // The comparison is strict, since a bad time equal to the lead would leave the red
                // bar no time to walk before its blink.
                EXPECT_GT(station.GetBadTime(code), TPSMainSt::kBadBlinkLead) << code;
            }
    }
}

TEST_F(PSMainSt, ARightStationUpgradedByMainLeftStationOneCooksFaster)
{
    // The level belongs to main-left station 1, yet the right station with index 1 follows it too.
    SetMainLeftLevels(2, 0);
    TPSMainSt station(101, kRight);
    EXPECT_EQ(std::string(TPSMainSt::kRightFolder) + "station101upg", TextureName(station.GetStationSprite()));
    // The 2 s decrease shortens only the cooking. It is added to the other two times, so 7, 15 and
    // 6 become 5, 17 and 8.
    EXPECT_FLOAT_EQ(7.0f - 2.0f, station.GetCookTime(15));
    EXPECT_FLOAT_EQ(15.0f + 2.0f, station.GetBadTime(15));
    EXPECT_FLOAT_EQ(6.0f + 2.0f, station.GetReadyTime(15));
    EXPECT_FLOAT_EQ(5.0f / 8.2f, station.GetCookStep(15)) << "steps follow the upgraded times";
    // The seven seconds come off the upgraded time: (17 - 7) / 8.2 is about 1.22 s.
    EXPECT_FLOAT_EQ((17.0f - 7.0f) / 8.2f, station.GetBadStep(15));
}

TEST_F(PSMainSt, NoTimeDecreaseKeepsTheConfiguredTimesWhenUpgraded)
{
    VT51::TiXmlElement* root = ObjectRoot("o_main_right");
    ASSERT_NE(nullptr, root);
    VT51::TiXmlElement* side = root->FirstChildElement("main_right");
    VT51::TiXmlElement* common = side ? side->FirstChildElement("common") : nullptr;
    // This one check also covers a missing main_right element, because common is then null as
    // well.
    ASSERT_NE(nullptr, common);
    // The attribute is changed in the loaded tree, so it has to be in place before the constructor
    // reads it.
    common->SetAttribute("upg_time_decrease", "0");
    SetMainLeftLevels(2, 2);
    TPSMainSt station(201, kRight);
    // The old value goes back at once, so that later readers of the tree find 2 again. The station
    // keeps the times it was built with, which is why the checks below still see no decrease.
    common->SetAttribute("upg_time_decrease", "2");
    // The picture still changes with the level; only the times stay put when the decrease is zero.
    EXPECT_EQ("station201upg", std::string(station.GetStationPicture().get_utf8()));
    EXPECT_FLOAT_EQ(7.0f, station.GetCookTime(15));
    EXPECT_FLOAT_EQ(15.0f, station.GetBadTime(15));
    EXPECT_FLOAT_EQ(6.0f, station.GetReadyTime(15));
}

TEST_F(PSMainSt, SafeFlameFollowsTheLeftBakewareAtExactlyLevelOne)
{
    // Level 2 is in the list to show that the test is for equality: the safe flame is off again
    // there, not kept from level 1.
    for (const int level : {0, 1, 2})
    {
        Record().mUpgStoveSafeFlames = level;
        for (const bool side : {kLeft, kRight})
        {
            TPSMainSt station(101, side);
            EXPECT_EQ(level == 1, station.IsSafeFlame()) << "level " << level << (side ? " left" : " right");
        }
    }
}

TEST_F(PSMainSt, EvenStationsBubbleMirrored)
{
    for (const int id : {101, 102, 201, 202, 301, 302, 303})
    {
        TPSMainSt station(id, kRight);
        // Only the mirror bit is looked at, so other draw flags cannot disturb the result.
        const bool mirrored = (station.GetOilBubbles()->mDrawSpec.mFlags & VT51::TDrawSpec::kMirrorHorizontal) != 0;
        EXPECT_EQ(id % 2 == 0, mirrored) << id;
    }
}

TEST_F(PSMainSt, OnlyALeftStationHasItsOilLayer)
{
    TPSMainSt left(101, kLeft);
    TPSMainSt right(101, kRight);
    ASSERT_NE(nullptr, left.GetOilLayer());
    // The getter returns null on the right side, so code that serves both sides must check it
    // before use.
    EXPECT_EQ(nullptr, right.GetOilLayer());
}

// Construction adds the station's own sprites to the overlay; destruction takes them all out
// again (the cloud and the quality marker look after their own).
TEST_F(PSMainSt, TheStationLeavesTheOverlayAsItFoundIt)
{
    TSpriteHolder* overlay = TSpriteHolder::GetInstance();
    ASSERT_NE(nullptr, overlay);
    // Looks for the sprite itself in the overlay's list, so another sprite with the same picture
    // does not count.
    const auto held = [&](const VT51::TSpritePtr& sprite) {
        const auto& sprites = overlay->GetSprites();
        return std::find(sprites.begin(), sprites.end(), sprite) != sprites.end();
    };
    // Declared outside the station's block so that the pointers outlast the station and can still
    // be looked up after its destructor has run.
    std::vector<VT51::TSpritePtr> own;
    for (const bool side : {kLeft, kRight})
    {
        {
            // The inner block ends the station's life before the second loop; without it the
            // sprites would still be in the overlay when their absence is checked.
            TPSMainSt station(201, side);
            own = {station.GetStationSprite(), station.GetItemSprite(), station.GetBakeware(),
                   station.GetLid(),           station.GetGreenBar(),   station.GetRedBar(),
                   station.GetCookEffect(),    station.GetSteam(),      station.GetSteamBad(),
                   station.GetTurboEffect(),   station.GetOvenGlow(),   station.GetPreBurnTimer(),
                   station.GetBurnIcon(),      station.GetStoveGlow(),  station.GetOilBubbles()};
            // A right station has a null oil layer, which would fail the lookup.
            if (side == kLeft)
                own.push_back(station.GetOilLayer());
            for (const auto& sprite : own)
                EXPECT_TRUE(held(sprite)) << TextureName(sprite);
        }
        for (const auto& sprite : own)
            EXPECT_FALSE(held(sprite)) << TextureName(sprite);
    }
}

TEST_F(PSMainSt, EveryPictureStandsAtThePositionPlusItsOffset)
{
    TPSMainSt station(201, kLeft);
    EXPECT_EQ(TVec2(524, 410), station.GetPosition());
    EXPECT_EQ(TPoint(33, 29), station.GetControlPoint());
    EXPECT_EQ(TVec2(0, -8), station.GetOffset(TPSMainSt::kOffsetBakeware));
    EXPECT_EQ(TVec2(0, -100), station.GetOffset(TPSMainSt::kOffsetCloud));

    // This differs from the file's (524, 410), so a picture that did not follow SetPosition would
    // be caught.
    const TVec2 at(100, 200);
    station.SetPosition(at);
    // The offset is added to the new position: the bakeware's (0, -8) puts it at (100, 192).
    const auto offset = [&](TPSMainSt::eOffset which) { return at + station.GetOffset(which); };
    EXPECT_EQ(at, Where(*station.GetStationSprite()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetBakeware), Where(*station.GetBakeware()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetItem), Where(*station.GetItemSprite()));
    // The oil shares the item's offset, so the two lie on the same spot and only their layers
    // separate them.
    EXPECT_EQ(offset(TPSMainSt::kOffsetItem), Where(*station.GetOilLayer()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetProgress), Where(*station.GetGreenBar()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetProgress), Where(*station.GetRedBar()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetCookEffect), Where(*station.GetCookEffect()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetSteam), Where(*station.GetSteam()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetSteamBad), Where(*station.GetSteamBad()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetLid), Where(*station.GetLid()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetTurbo), Where(*station.GetTurboEffect()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetFlame), Where(*station.GetOvenGlow()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetSafeFlame), Where(*station.GetBurnIcon()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetSafeFlame), Where(*station.GetPreBurnTimer()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetStoveCookEffect), Where(*station.GetStoveGlow()));
    EXPECT_EQ(offset(TPSMainSt::kOffsetStoveCookEffect), Where(*station.GetOilBubbles()));
}

TEST_F(PSMainSt, LayersStackFromTheStationBaseUp)
{
    TPSMainSt station(101, kLeft);
    station.SetLayer(100);
    // GetLayer answers with the top layer, not the base that was set: 100 goes in and 108 comes
    // out. Passing the result back to SetLayer would therefore lift the whole station by eight.
    EXPECT_EQ(108, station.GetLayer());
    struct TLayer
    {
        VT51::TSpritePtr sprite;
        int layer;
        const char* what;
    };
    // Sprites that share a number have no order fixed by their layer. The item at 104 has to stay
    // above the bakeware and oil and below the flames, bars and lid.
    const TLayer layers[] = {
        {station.GetStationSprite(), 100, "station"},
        {station.GetOvenGlow(), 101, "oven glow"},
        {station.GetBakeware(), 102, "bakeware"},
        {station.GetOilBubbles(), 103, "oil bubbles"},
        {station.GetStoveGlow(), 103, "stove glow"},
        {station.GetOilLayer(), 103, "oil"},
        {station.GetItemSprite(), 104, "item"},
        {station.GetCookEffect(), 105, "flames"},
        {station.GetPreBurnTimer(), 105, "timer"},
        {station.GetBurnIcon(), 105, "burn icon"},
        {station.GetGreenBar(), 106, "green bar"},
        {station.GetRedBar(), 106, "red bar"},
        {station.GetLid(), 107, "lid"},
        {station.GetSteam(), 108, "steam"},
        {station.GetSteamBad(), 108, "smoke"},
        {station.GetTurboEffect(), 108, "turbo"},
    };
    for (const TLayer& l : layers)
        EXPECT_EQ(l.layer, l.sprite->GetLayer()) << l.what;
    // The marker and the cloud follow the base as well: the heart's circle is level with the lid,
    // and the cloud at 120 clears the top layer by twelve.
    EXPECT_EQ(107, station.GetQualityMarker()->GetCircle()->GetLayer());
    EXPECT_EQ(120, station.GetCloud().GetLayer());
}

TEST_F(PSMainSt, TheTouchBoxAnswersUnlessLocked)
{
    TPSMainSt station(101, kRight);
    const VT51::TDrawSpec spec;
    const TVec2& at = station.GetPosition();
    // The points are measured from the placement: 40 right and 50 up is a hit, while 50 right at
    // the placement's own height is a miss.
    EXPECT_TRUE(station.HitTest(TPoint(int(at.x) + 40, int(at.y) - 50), spec));
    EXPECT_FALSE(station.HitTest(TPoint(int(at.x) + 50, int(at.y)), spec));
    // Its picture takes taps past the box too: a point far below both misses.
    EXPECT_FALSE(station.HitTest(TPoint(int(at.x), int(at.y) + 300), spec));
    // The lock is tried at the placement itself, and HitTest then refuses the point whatever the
    // box says.
    station.mLocked = true;
    EXPECT_FALSE(station.HitTest(TPoint(int(at.x), int(at.y)), spec));
}

TEST_F(PSMainSt, TintColoursTheBodyBakewareAndLidOnly)
{
    TPSMainSt station(101, kLeft);
    // Read before SetTint, because the check at the end is that the item still has this very
    // colour.
    const VT51::TColor before = station.GetItemSprite()->mDrawSpec.mTint;
    // Red, green and blue all differ, so mixed-up channels would show.
    const VT51::TColor tint(0.5f, 0.25f, 1.0f, 1.0f);
    station.SetTint(tint);
    for (const auto& sprite : {station.GetStationSprite(), station.GetBakeware(), station.GetLid()})
        EXPECT_EQ(tint, sprite->mDrawSpec.mTint);
    EXPECT_EQ(before, station.GetItemSprite()->mDrawSpec.mTint);
}

// Each side shows its own food and the second raw food's (whose pictures are the right side's);
// a code without a picture hides the item sprite.
TEST_F(PSMainSt, TheStationShowsTheItemsItHasPicturesFor)
{
    const std::string left = TPSMainSt::kLeftFolder;
    const std::string right = TPSMainSt::kRightFolder;
    struct TCase
    {
        bool side;
        int code;
        std::string picture; // empty: none
    };
    // Code 16 and its results 23 and 20000 use the right folder on both sides. Code 12 with 19 and
    // 1000 has pictures on the left only, and 15 with 22 and 10000 on the right only.
    const TCase cases[] = {
        {kLeft, 12, left + "item_raw01"},
        {kLeft, 19, left + "item_bad01"},
        {kLeft, 1000, left + "item01"},
        {kLeft, 16, right + "item_raw02"},
        {kLeft, 23, right + "item_bad02"},
        {kLeft, 20000, right + "item02"},
        {kLeft, 15, ""},
        {kLeft, 10000, ""},
        {kRight, 15, right + "item_raw01"},
        {kRight, 22, right + "item_bad01"},
        {kRight, 10000, right + "item01"},
        {kRight, 16, right + "item_raw02"},
        {kRight, 23, right + "item_bad02"},
        {kRight, 20000, right + "item02"},
        {kRight, 12, ""},
        {kRight, 1000, ""},
        {kRight, 5, ""},
    };
    for (const TCase& c : cases)
    {
        // A new station for each row keeps the picture of the previous code from lingering.
        TPSMainSt station(101, c.side);
        TPSItemInfo item;
        item.code = c.code;
        item.quality = 1;
        station.SetSelfItem(item);
        SCOPED_TRACE(testing::Message() << c.code << (c.side ? " left" : " right"));
        // The item is stored even when it has no picture: a right station given 5 reports 5 and
        // merely hides the sprite.
        EXPECT_EQ(c.code, station.GetItem().code);
        EXPECT_EQ(1, station.GetItem().quality);
        EXPECT_EQ(!c.picture.empty(), station.GetItemSprite()->IsVisible());
        // A null picture and a hidden sprite go together, so GetItemPicture can be asked
        // beforehand whether a code will show.
        EXPECT_EQ(c.picture.empty(), station.GetItemPicture(c.code) == nullptr);
        if (!c.picture.empty())
        {
            EXPECT_EQ(c.picture, TextureName(station.GetItemSprite()));
        }
    }
}

TEST_F(PSMainSt, AStationWithoutItsElementSaysSoAndStandsAtTheOrigin)
{
    // The capture has to exist before the station, because the message is written during
    // construction.
    VT51::Testing::TDebugCapture debug;
    TPSMainSt station(404, kLeft);
    EXPECT_TRUE(debug.Contains("station404")) << debug.Text();
    EXPECT_EQ(TVec2(0, 0), station.GetPosition());
    // An id outside the known ones still gets a picture, station303's, so the station can be built
    // and drawn.
    EXPECT_EQ("station303", std::string(station.GetStationPicture().get_utf8()));
    EXPECT_FLOAT_EQ(8.0f, station.GetCookTime(12)) << "the common times still hold";
}

} // namespace
