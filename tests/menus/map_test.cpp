// The world map: which worlds open and when they are announced, the level buttons and their
// looks, the restaurants, the fire, the texts, the game-mode text and a layout missing parts.
#include <string>
#include <vector>

#include "map_fixture.h"
#include "menus/localtext.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace menus_test {
namespace {

// Opens the map for a chosen highest and current level, then drives it as the game does:
// ChooseRestaurant picks a world, SetDifficulty starts a game and OnTaskAnimate does a frame's
// work on unlocks, fire and texts. Results are read from the player's progress, the level buttons,
// the texts and the recorded script calls. Progress has to be set before the map opens, because
// the buttons get their kind and look from it. Tests that open several maps close each one first,
// since they look children up by name.
TEST_F(MapTest, WorldsOpenAsTheHighestLevelPassesTheLastLevelBeforeThem)
{
    const struct
    {
        unsigned highLevel;
        int open;
    } cases[] = {{0, 1}, {1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {30, 3}, {31, 4}, {41, 5}, {50, 5}, {51, 6}};
    // Every ten levels passed open one more world: 10 still gives 1 and 11 gives 2. The count is
    // not held to the three worlds on the map, so 51 gives 6.
    for (const auto& c : cases)
        EXPECT_EQ(c.open, TMap::OpenWorldCount(c.highLevel)) << c.highLevel;
}

TEST_F(MapTest, OpeningMarksTheOpenWorldsShownSilently)
{
    for (unsigned high : {0u, 10u, 11u, 30u, 31u, 51u})
    {
        SCOPED_TRACE("highest level " + std::to_string(high));
        // Cleared in each pass, so the marks checked below come from this map and not from the
        // previous case.
        for (int& shown : Progress().Mode().mWorldShowed)
            shown = 0;
        OpenMap(high, 1)->OnTaskAnimate();
        const int open = TMap::OpenWorldCount(high);
        for (int world = 1; world <= TModeInfo::kWorldCount; ++world)
            EXPECT_EQ(world <= open ? 1 : 0, Progress().Mode().mWorldShowed[world - 1]) << "world " << world;
        // Silent even at 51, where several worlds are marked at once: worlds that were open before
        // the map came up are not news.
        EXPECT_EQ(0u, TMenuSounds::Playing(TMap::kUnlockSound));
        CloseMap();
    }
}

TEST_F(MapTest, AWorldOpeningWhileTheMapIsUpIsAnnouncedOnce)
{
    TMap* map = OpenMap(10, 10);
    // Settles the worlds that are already open. Raising the level before this frame would make
    // world 2 part of the opening state, which is marked without a sound.
    map->OnTaskAnimate();
    EXPECT_EQ(0u, TMenuSounds::Playing(TMap::kUnlockSound));
    Progress().Mode().mHighLevel = 11;
    // The first frame finds world 2 open but not yet shown, marks it and plays the sound; the
    // second finds the mark and stays quiet.
    map->OnTaskAnimate();
    map->OnTaskAnimate();
    EXPECT_EQ(1u, TMenuSounds::Playing(TMap::kUnlockSound));
    EXPECT_EQ(1, Progress().Mode().mWorldShowed[1]);
}

TEST_F(MapTest, ANewPlayerHasLevelOneToPlayAndEverythingElseLocked)
{
    OpenMap(0, 1);
    ASSERT_NE(nullptr, LevelButton(1));
    EXPECT_EQ(TButton::kRadio, LevelButton(1)->GetKind());
    EXPECT_TRUE(LevelButton(1)->GetFlags() & TWindow::kRadioFirst) << "the first unlocked button starts the group";
    for (int level = 2; level <= 30; ++level)
    {
        ASSERT_NE(nullptr, LevelButton(level)) << level;
        // Locked levels are push buttons, not radio buttons, which keeps them out of the group
        // that selects a level.
        EXPECT_EQ(TButton::kPush, LevelButton(level)->GetKind()) << level;
        // The rounding-up division gives the world: level 10 is (19)/10 = 1 and level 11 is
        // (20)/10 = 2.
        EXPECT_EQ("locked" + std::to_string((level + 9) / 10), LookOf(level));
    }
    EXPECT_EQ(nullptr, LevelButton(31)) << "the map holds three worlds";
    // The star marks the button that is on. Buttons of worlds 2 and 3 exist, as checked above, but
    // stay hidden.
    EXPECT_EQ("1* 2 3 4 5 6 7 8 9 10 ", ShownLevels());
    EXPECT_EQ("1", Global("gSelectedCafe"));
}

TEST_F(MapTest, ReachedLevelsShowTheGoalOrTheExpertLookOfTheirWorld)
{
    Progress().Mode().mLevels[3].mExpertCollected = 1;
    Progress().Mode().mLevels[12].mExpertCollected = 1;
    Progress().Mode().mLevels[4].mExpertCollected = 2; // only 1 means collected
    OpenMap(14, 14);
    EXPECT_EQ("goal1", LookOf(1));
    EXPECT_EQ("expert1", LookOf(3));
    EXPECT_EQ("goal1", LookOf(4));
    EXPECT_EQ("expert2", LookOf(12));
    EXPECT_EQ("goal2", LookOf(14));
    // World 2 is open at level 14, yet its levels beyond 14 are locked one by one.
    EXPECT_EQ("locked2", LookOf(15));
    EXPECT_EQ(TButton::kRadio, LevelButton(14)->GetKind());
}

TEST_F(MapTest, OpeningShowsTheCurrentLevelsRestaurantWithItsButtonOn)
{
    OpenMap(30, 25);
    EXPECT_EQ("3", Global("gSelectedCafe"));
    // SelectCafe chose restaurant 3, whose highest reached level is 30; the level that was
    // current before it is selected again.
    EXPECT_EQ(25u, Progress().GetCurrLevelNum());
    EXPECT_EQ("21 22 23 24 25* 26 27 28 29 30 ", ShownLevels());
}

TEST_F(MapTest, ChoosingARestaurantShowsItsButtonsAndSelectsItsHighestReachedLevel)
{
    const struct
    {
        int restaurant;
        unsigned highLevel;
        // The level expected after the choice: the restaurant's last level or the highest reached
        // one, whichever is lower. With 30 reached, restaurant 1 gives 10; with 14 reached,
        // restaurant 2 gives 14.
        unsigned current;
        std::string shown;
        // The fire needs a button that is on, so it goes out when the restaurant has no reached
        // level.
        bool fire;
        const char* name;
    } cases[] = {
        {3, 30, 30, "21 22 23 24 25 26 27 28 29 30* ", true, "cafe_3_name"},
        {1, 30, 10, "1 2 3 4 5 6 7 8 9 10* ", true, "cafe_1_name"},
        {2, 14, 14, "11 12 13 14* 15 16 17 18 19 20 ", true, "cafe_2_name"},
        // Nothing reached in the restaurant: the highest reached level elsewhere, none on.
        {2, 5, 5, "11 12 13 14 15 16 17 18 19 20 ", false, "cafe_2_name"},
        // No such restaurant on the map: no name, no buttons.
        {7, 30, 30, "", false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("restaurant " + std::to_string(c.restaurant) + ", highest " + std::to_string(c.highLevel));
        TMap* map = OpenMap(c.highLevel, 1);
        map->ChooseRestaurant(c.restaurant);
        map->OnTaskAnimate();
        EXPECT_EQ(c.current, Progress().GetCurrLevelNum());
        EXPECT_EQ(c.shown, ShownLevels());
        EXPECT_EQ(c.fire, Visible("fire"));
        const std::string name = c.name ? LocalText(c.name).get_utf8() : "";
        EXPECT_EQ(name, Text("cafe_name_st"));
        EXPECT_EQ(name, Text("cafe_name_st_shadow"));
        CloseMap();
    }
}

TEST_F(MapTest, TheFireStandsOnTheSelectedButtonPlusItsOffset)
{
    TMap* map = OpenMap(30, 1);
    // Selects level 30, the tenth button of its world, which the layout puts at x = 100.7.
    map->ChooseRestaurant(3);
    map->OnTaskAnimate();
    TRect rect;
    Child("fire")->GetWindowRect(&rect);
    EXPECT_EQ(100 + 5, rect.left) << "bx10 (100.7, whole pixels) plus fire_off_x";
    EXPECT_EQ(100 - 40, rect.top);
    // Pressing another level's button moves the fire on the next frame.
    mScript->DoLuaString("SetCurrLevelNum(23)", -1, 0);
    map->OnTaskAnimate();
    Child("fire")->GetWindowRect(&rect);
    // Level 23 is the third button of world 3, so bx3 = 30.7 is cut to 30 before the 5 is added.
    EXPECT_EQ(30 + 5, rect.left);
    EXPECT_TRUE(Visible("fire"));
}

TEST_F(MapTest, TheTextsShowTheSelectedLevelsBestScoreAndGuestsLostAtTablesAndInTheQueue)
{
    TLevelData& record = Progress().Mode().mLevels[7];
    record.mLevelHighScore = 1234;
    record.mCustomersLostOnTable = 3;
    record.mCustomersLostOnQueue = 4;
    record.mCustomersLostOnDriveThrough = 50; // not counted
    TMap* map = OpenMap(9, 7);
    map->OnTaskAnimate();
    const std::string best = LocalText("bestscoremap").get_utf8() + std::string(" 1234");
    const std::string lost = LocalText("customerslostmap").get_utf8() + std::string(" 7");
    EXPECT_EQ(best, Text("bestscore"));
    EXPECT_EQ(best, Text("bestscore_shadow"));
    EXPECT_EQ(lost, Text("customerslost"));
    EXPECT_EQ(lost, Text("customerslost_shadow"));
    // Changed in the live record while the map is up; the next frame must read it again and show 3
    // + 5 = 8.
    record.mCustomersLostOnQueue = 5;
    map->OnTaskAnimate();
    EXPECT_EQ(LocalText("customerslostmap").get_utf8() + std::string(" 8"), Text("customerslost"));
}

TEST_F(MapTest, SetDifficultyRunsTheModeTextWithTheMap)
{
    // SetCurrLevelNum is also in the mode text but not in this list, so it does not appear among
    // the expected calls.
    constexpr const char* kRecorded[] = {"SetCurrentGameMode", "SetLoadPart", "LuaLoader"};
    TMap* map = OpenMap(30, 14);
    Record(kRecorded);
    Take();
    map->SetDifficulty(1);
    const TScriptRecord record = Take();
    EXPECT_EQ(std::vector<std::string>{TMap::DifficultyScript(1).get_utf8()}, record.texts);
    EXPECT_EQ((std::vector<std::string>{"SetCurrentGameMode(1)", "SetLoadPart(2)", "LuaLoader()"}), record.calls);
    EXPECT_EQ(14u, Progress().GetCurrLevelNum());
    EXPECT_EQ("SetCurrentGameMode(1);    \nSetCurrLevelNum(GetCurrLevelNum());    \nSetLoadPart(2);    \n"
              "--SwapToModal('scripts/loader.lua');    \nLuaLoader();    \n",
              std::string(TMap::DifficultyScript(1).get_utf8()));
}

TEST_F(MapTest, TheLevelChosenInOneModeStartsInTheOther)
{
    // SetCurrentGameMode is left out here because the test needs its real effect: the mode is
    // checked to be 1 afterwards.
    constexpr const char* kRecorded[] = {"SetLoadPart", "LuaLoader"};
    // A different level in the expert record, so that switching modes without carrying the chosen
    // level over would show up as 3 instead of 14.
    Progress().mModeInfo[1].mCurrLevel = 3;
    TMap* map = OpenMap(30, 1);
    Record(kRecorded);
    map->ChooseRestaurant(2);
    mScript->DoLuaString("SetCurrLevelNum(14)", -1, 0);
    map->SetDifficulty(1);
    EXPECT_EQ(1, Progress().GetCurrGameMode());
    EXPECT_EQ(14u, Progress().GetCurrLevelNum()) << "not the expert record's own level 3";
    EXPECT_EQ(2, Progress().mWorld);
    EXPECT_EQ((std::vector<std::string>{"SetLoadPart(2)", "LuaLoader()"}), Take().calls);
}

// A restaurant none of whose levels is reached shows its locked buttons; Play and Expert then
// start nothing (not the highest level reached in another restaurant) and are switched off, and
// come back on with a restaurant that has a level to play.
TEST_F(MapTest, PlayOnARestaurantWhoseLevelsAreAllLockedStartsNothing)
{
    constexpr const char* kRecorded[] = {"SetCurrentGameMode", "SetLoadPart", "LuaLoader"};
    const std::string buttons = R"(
      Button{ name = "play", x = 0, y = 700, w = 100, h = 40, command = function() SetDifficulty(0) end },
      Button{ name = "expert", x = 200, y = 700, w = 100, h = 40, command = function() SetDifficulty(1) end },
    )";
    // All three are below 11, the first level of restaurant 2, so that restaurant is locked in
    // each pass.
    for (const unsigned high : {0u, 1u, 5u})
    {
        SCOPED_TRACE("highest level " + std::to_string(high));
        TMap* map = OpenMap(high, 1, kMapChildren + buttons);
        Record(kRecorded);
        for (const int mode : {0, 1})
        {
            map->ChooseRestaurant(2);
            Take();
            // Begun after the restaurant is chosen and anew for each mode, so the "locked" message
            // must come from this SetDifficulty call.
            Testing::TDebugCapture debug;
            map->SetDifficulty(mode);
            EXPECT_TRUE(Take().calls.empty()) << "mode " << mode << ": a level of another restaurant was started";
            EXPECT_TRUE(debug.Contains("locked")) << debug.Text();
        }
        for (const char* name : {"play", "expert"})
        {
            ASSERT_NE(nullptr, Child(name)) << name;
            EXPECT_FALSE(Enabled(name)) << name << " stays on over a locked restaurant";
        }
        // Restaurant 1 has a level to play even when the highest level is 0, because level 1 is
        // open to a new player.
        map->ChooseRestaurant(1);
        for (const char* name : {"play", "expert"})
            EXPECT_TRUE(Enabled(name)) << name;
        Take();
        map->SetDifficulty(0);
        EXPECT_EQ((std::vector<std::string>{"SetCurrentGameMode(0)", "SetLoadPart(2)", "LuaLoader()"}), Take().calls);
        CloseMap();
    }
}

TEST_F(MapTest, ItsScriptFunctionsLiveWithTheMap)
{
    OpenMap(30, 14);
    EXPECT_EQ("function", Global("SetDifficulty"));
    EXPECT_EQ("function", Global("ChooseRestaurant"));
    CloseMap();
    // Global gives the type name for functions and for nil, so "nil" means that the function is
    // gone.
    EXPECT_EQ("nil", Global("SetDifficulty"));
    EXPECT_EQ("nil", Global("ChooseRestaurant"));
}

TEST_F(MapTest, ALayoutWithoutFireSmokeOrTextsIsReportedAndTheMapGoesOn)
{
    // Started before the map opens, so that reports made while opening are caught as well as those
    // from the frame.
    Testing::TDebugCapture debug;
    TMap* map = OpenMap(30, 14, "");
    ASSERT_NE(nullptr, map);
    map->ChooseRestaurant(2);
    map->OnTaskAnimate();
    EXPECT_EQ(20u, Progress().GetCurrLevelNum());
    // The names are looked for with their quotes, otherwise a report about "bestscore_shadow"
    // would also pass for "bestscore".
    for (const char* missing :
         {"\"fire\"", "\"smoke\"", "\"bestscore\"", "\"customerslost_shadow\"", "\"cafe_name_st\""})
        EXPECT_TRUE(debug.Contains(missing)) << missing << "\n" << debug.Text();
}

} // namespace
} // namespace menus_test
