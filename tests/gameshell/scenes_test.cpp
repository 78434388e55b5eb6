// Scene switching: the screen each progress leads to, the minigame after the shop, the guide
// context, and what a switch does to the pause flag and the configuration.
#include <functional>

#include "shell_fixture.h"

namespace shell_test {
namespace {

using Calls = std::vector<std::string>;

// One progress and the screen it should lead to. `part` is the load part left behind, and `opened`
// is the script call made for it. Both are checked because different parts can open the same
// script.
struct TLoadGameCase
{
    const char* what;
    // 0 is story and 1 is expert.
    int mode;
    unsigned highLevel;
    unsigned currentLevel;
    int part;
    const char* opened; // "" when nothing opens
};

// With no level reached, the current level is ignored, hence the map despite level 14. Level 2
// gives the shop in expert mode, while in story mode level 3 still gives the ship and level 4 the
// shop. Worlds have ten levels, so 21 starts world 3 and 41 starts world 5. Parts 11, 12 and 13
// all run the log ride script, and only the part number tells them apart.
const TLoadGameCase kLoadGameCases[] = {
    {"nothing reached: the map", 0, 0, 14, 4, "SwapToModal(scripts/chooserestaurant.lua)"},
    {"story level 3: pirate ship", 0, 5, 3, 10, "SwapToModal(scripts/pirate_ship/ps_game_loop.lua)"},
    {"story level 4: shop", 0, 5, 4, 15, "SwapToModal(scripts/sh_shop_loop.lua)"},
    {"expert level 2: shop", 1, 5, 2, 15, "SwapToModal(scripts/sh_shop_loop.lua)"},
    {"expert level 1: pirate ship", 1, 5, 1, 10, "SwapToModal(scripts/pirate_ship/ps_game_loop.lua)"},
    {"level 11: log ride", 0, 11, 11, 11, "SwapToModal(scripts/log_ride/lr_game_loop.lua)"},
    {"level 12: shop", 0, 12, 12, 15, "SwapToModal(scripts/sh_shop_loop.lua)"},
    {"level 21: world 3", 0, 21, 21, 12, "SwapToModal(scripts/log_ride/lr_game_loop.lua)"},
    {"level 41: world 5", 0, 41, 41, 13, "SwapToModal(scripts/log_ride/lr_game_loop.lua)"},
};

// Joins the shell fixture with the case table, so the test has both the shell objects and
// `GetParam()`.
class PrepareLoadGameTest : public ShellTest, public ::testing::WithParamInterface<TLoadGameCase>
{
};

TEST_P(PrepareLoadGameTest, OpensTheScreenOfTheProgress)
{
    const TLoadGameCase& c = GetParam();
    SetProgress(c.mode, c.highLevel, c.currentLevel);
    mUtils->PrepareLoadGame();
    EXPECT_EQ(c.part, mUtils->GetLoadPart());
    // Compares the whole list, so a second call would fail the test as surely as a wrong one.
    EXPECT_EQ(Calls{c.opened}, mScripts->Take());
}

// The test above runs only through this line, once for each row of the table.
INSTANTIATE_TEST_SUITE_P(Progress, PrepareLoadGameTest, ::testing::ValuesIn(kLoadGameCases));

TEST_F(ShellTest, PrepareLoadGameBeyondTheLastWorldOpensNothing)
{
    SetProgress(0, 50, 50);
    mProgress->Mode().mCurrLevel = 61; // beyond what level selection accepts
    // Set by hand because the direct write to `mCurrLevel` bypasses level selection and so does
    // not update it.
    mProgress->mLevelInWorld = 1;
    // A leftover value, so the empty context expected below must come from clearing and not from
    // never having been set.
    VT51::TPlatform::SetConfig(TUtils::kContextKey, "stale");
    mUtils->PrepareLoadGame();
    EXPECT_EQ(-1, mUtils->GetLoadPart());
    EXPECT_EQ("", Context());
    EXPECT_TRUE(mScripts->Take().empty());
}

TEST_F(ShellTest, ToMiniGameChoosesByWorldAndLevel)
{
    // Parts 5 to 8 each belong to one minigame. The choice is not a plain cycle over the levels:
    // 10 and 30, the last of their worlds, both give part 5, while 28, 29 and 30 give 8, 7 and 5.
    const struct
    {
        unsigned level;
        int part;
        const char* opened;
    } cases[] = {{21, 6, "SwapToModal(scripts/minigame_flip_the_plate/fp_loop.lua)"},
                 {30, 5, "SwapToModal(scripts/minigame_hog/hog_loop.lua)"},
                 {28, 8, "SwapToModal(scripts/minigame_stacker/stacker_loop.lua)"},
                 {29, 7, "SwapToModal(scripts/minigame_up_in_the_air/ua_loop.lua)"},
                 {10, 5, "SwapToModal(scripts/minigame_hog/hog_loop.lua)"},
                 {15, 7, "SwapToModal(scripts/minigame_up_in_the_air/ua_loop.lua)"},
                 {4, 6, "SwapToModal(scripts/minigame_flip_the_plate/fp_loop.lua)"}};
    for (const auto& c : cases)
    {
        // The highest level is 50 so that every level in the table has been reached and only the
        // current one varies.
        SetProgress(0, 50, c.level);
        mUtils->ToMiniGame();
        EXPECT_EQ(c.part, mUtils->GetLoadPart()) << "level " << c.level;
        EXPECT_EQ(Calls{c.opened}, mScripts->Take()) << "level " << c.level;
    }
}

TEST_F(ShellTest, SetLoadPartSetsTheGuideContextOfMinigamesAndTheShop)
{
    SetProgress(0, 20, 14);
    const struct
    {
        int part;
        const char* context;
    } cases[] = {{5, "minigame_hog"},
                 {6, "minigame_flip_the_plate"},
                 {7, "minigame_up_in_the_air"},
                 {8, "minigame_stacker"},
                 {15, "log_ride_shop"},
                 {2, ""},
                 {1, ""}};
    for (const auto& c : cases)
    {
        // Put back for each part. Parts 2 and 1 have no guide page and must erase the old one, or
        // the guide would open at the previous screen's page.
        VT51::TPlatform::SetConfig(TUtils::kContextKey, "stale");
        mUtils->SetLoadPart(c.part);
        EXPECT_EQ(c.context, Context()) << "part " << c.part;
    }
    EXPECT_TRUE(mScripts->Take().empty()) << "SetLoadPart alone opens nothing";
}

TEST_F(ShellTest, PartNineOpensThePirateShipUpToLevelTen)
{
    SetProgress(0, 20, 10);
    mUtils->SetLoadPart(9);
    mUtils->LuaLoader();
    // The part is not set again. The second `LuaLoader()` opens another script for the same part
    // 9, so the level is looked at when loading and not when the part is set.
    SetProgress(0, 20, 11);
    mUtils->LuaLoader();
    EXPECT_EQ(
        (Calls{"SwapToModal(scripts/pirate_ship/ps_game_loop.lua)", "SwapToModal(scripts/log_ride/lr_game_loop.lua)"}),
        mScripts->Take());
}

TEST_F(ShellTest, GuideContextNamesWorldLevelAndMode)
{
    // The name holds the level within its world, in two digits: 13 gives 03 and 49 gives 09. The
    // tenth stays 10, so 20 gives 10 and not 00 of the next world.
    const struct
    {
        int mode;
        unsigned level;
        const char* context;
    } cases[] = {{0, 13, "log_ride_level_03_casual"},
                 {0, 20, "log_ride_level_10_casual"},
                 {1, 3, "pirate_ship_level_03_expert"},
                 {0, 49, "tree_top_level_09_casual"}};
    for (const auto& c : cases)
    {
        SetProgress(c.mode, 50, c.level);
        mUtils->PrepareGuideContext();
        EXPECT_EQ(c.context, Context());
    }
}

// A level's play allows pausing; leaving it for any screen (the main menu, a part without a
// command, a comic) takes that back, or Escape and a lost focus would pause the menus.
TEST_F(ShellTest, EveryScreenSwitchForbidsPausing)
{
    const struct
    {
        const char* what;
        std::function<void()> open;
    } switches[] = {
        {"main menu",
         [this] {
             mUtils->SetLoadPart(1);
             mUtils->LuaLoader();
         }},
        {"a part without a command",
         [this] {
             mUtils->SetLoadPart(14);
             mUtils->LuaLoader();
         }},
        {"map",
         [this] {
             mUtils->SetLoadPart(TUtils::kPartMap);
             mUtils->LuaLoader();
         }},
        {"comic", [] { ShowCutscene(2); }},
    };
    for (const auto& s : switches)
    {
        // Both flags are raised before each switch. Otherwise the first switch would have cleared
        // them and the later ones would pass without doing anything.
        mUtils->SetPauseMenuCanShow(true);
        mUtils->SetConfirmExitCanShow(true);
        s.open();
        EXPECT_FALSE(mUtils->GetPauseMenuCanShow()) << s.what;
        EXPECT_FALSE(mUtils->GetConfirmExitCanShow()) << s.what;
        EXPECT_FALSE(mUtils->IsPauseAllowed()) << s.what;
    }
    // Three calls for four switches: part 14 opens nothing but still has to take the permission
    // back.
    EXPECT_EQ((Calls{"QuitToMainMenu()", "SwapToModal(scripts/chooserestaurant.lua)",
                     "SwapToModal(scripts/comics/comic2/scene1.lua)"}),
              mScripts->Take());
}

TEST_F(ShellTest, ScriptsSwitchScenesThroughThePublishedFunctions)
{
    SetProgress(0, 20, 14);
    mScripts->Eval("SetLoadPart(11)");
    mScripts->Eval("LuaLoader()");
    EXPECT_EQ(Calls{"SwapToModal(scripts/log_ride/lr_game_loop.lua)"}, mScripts->Take());
    // There is a comic 2 but no comic 9, so the second call falls back to the map.
    mScripts->Eval("ShowCutscene(2)");
    mScripts->Eval("ShowCutscene(9)");
    EXPECT_EQ((Calls{"SwapToModal(scripts/comics/comic2/scene1.lua)", "SwapToModal(scripts/chooserestaurant.lua)"}),
              mScripts->Take());
    // Showing the comic also records it in the progress.
    EXPECT_FALSE(mProgress->IsNeedShowComics(2)) << "comic 2 is marked shown";
}

// The developers' console opens a level from the won panel of the last one: the new screen
// replaces the old one, and the panels open over it go; no switch touches a stack without them.
TEST_F(ShellTest, ScreenSwitchesCloseThePanelsOverTheScreen)
{
    SetProgress(0, 20, 14);
    VT51::TWindowManager& windows = mScripts->Manager();
    // The pointer is kept to check at the end that this very window is on top, not another one in
    // its place.
    auto* screen = new VT51::TModalWindow(); // the main menu's, which every switch refills
    windows.PushModal(screen);
    const struct
    {
        const char* what;
        std::function<void()> open;
        const char* opened;
    } switches[] = {
        {"load part",
         [this] {
             mUtils->SetLoadPart(11);
             mUtils->LuaLoader();
         },
         "SwapToModal(scripts/log_ride/lr_game_loop.lua)"},
        {"comic", [] { ShowCutscene(3); }, "SwapToModal(scripts/comics/comic3/scene1.lua)"},
    };
    for (const auto& s : switches)
    {
        SCOPED_TRACE(s.what);
        // With 0 panels a switch must close nothing, and with 2 it must close both, not just the
        // top one.
        for (int panels : {0, 1, 2})
        {
            for (int i = 0; i < panels; ++i)
                windows.PushModal(new VT51::TModalWindow());
            s.open();
            EXPECT_EQ(Calls{s.opened}, mScripts->Take()) << panels << " panels";
            // The count covers `screen` and one window beneath it. It has to be the same after
            // each round, which also lets the next round start from the same stack.
            EXPECT_EQ(2, windows.GetModalCount()) << panels << " panels";
            EXPECT_EQ(screen, windows.GetTopModalWindow()) << panels << " panels";
        }
    }
}

} // namespace
} // namespace shell_test
