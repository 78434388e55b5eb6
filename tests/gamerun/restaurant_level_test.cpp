// A restaurant level of the log ride in the whole game, headless, on a copy of the game's asset
// folder: the level screen opens from black, fades in on the panel clock, opens the start panel
// (recorded here, as the panels are not part of this run, and answered as the start panel would),
// ignores taps during the fade, a right-button click drops the heroine's errand, and a tap on a
// source walks her there and fills her right hand; the level ended with a score of the goal
// opens the won panel.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/mainmenu.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/windowmanager.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/level.h"
#include "sdl/application.h"
#include "shell/scriptcall.h"
#include "support/app_session.h"
#include "support/debug_capture.h"
#include "support/lua_eval.h"
#include "support/scratch_platform.h"
#include "toolkit/resourcemanager.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

// The panels' scripts are recorded instead of run; every other modal opens.
constexpr const char* kRecordPanels = "lr_recorded = '' "
                                      "local open = DoModal "
                                      "DoModal = function(path) lr_recorded = lr_recorded .. path .. ';' "
                                      "if not string.find(path, 'lr_panel_') then open(path) end end";

std::string Recorded()
{
    return EvalLuaToText(GetWindowScriptState(), "lr_recorded");
}

using RestaurantLevelRun = TGameCopyTest;

TEST_F(RestaurantLevelRun, FadesInFromBlackStartsAndTheHeroineFetchesWhatIsTapped)
{
    TAppSession run;
    TPlatform::LoadConfigFile("::assets/settings.xml");
    ASSERT_TRUE(run.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(run.FramesUntil(MainMenuReady)) << mDebug.Text();

    TUserData::GetInstance()->SetCurrLevelNum(11);
    RunScriptCommand(kRecordPanels);
    RunScriptCommand("SwapToModal('scripts/log_ride/lr_game_loop.lua')");
    {
        TAppSession::TLookRule fadesFirstFrame(run, TAppSession::TLookRule::TEveryFrame{});
        ASSERT_TRUE(run.FramesUntil([] { return GameWindow() && GameWindow()->GetLevel(); }, 60)) << mDebug.Text();
    }
    TLRGameLoop* window = GameWindow();
    TLRLevel* level = window->GetLevel();
    TLRKetta* ketta = level->GetKetta();
    EXPECT_EQ(4u, level->GetPlaces().size()) << "the pack's first log ride level";

    // Black at first; a tap during the fade does nothing.
    const std::vector<uint8_t> first = run.SaveFrame("restaurant_level_black.png");
    EXPECT_EQ(0, Lit(first, ketta->GetPosition(), 40));
    EXPECT_EQ(0, Lit(first, TVec2(512, 384), 300));
    TLRSource* source = FirstSource(*level);
    ASSERT_NE(nullptr, source);
    const TPoint tap = Inside(*source);
    run.Click(tap.x, tap.y);
    EXPECT_TRUE(ketta->GetQueue().empty());
    EXPECT_EQ(nullptr, ketta->GetTarget());

    // Half a second of the panel clock later the level shows and the start panel is asked for.
    ASSERT_TRUE(run.FramesUntil([window] { return !window->IsShowing(); }, 90)) << mDebug.Text();
    run.Frames(2);
    const std::vector<uint8_t> shown = run.SaveFrame("restaurant_level_shown.png");
    EXPECT_GT(Lit(shown, ketta->GetPosition() + ketta->GetCenterOffset(), 30), 50) << "the heroine";
    EXPECT_NE(std::string::npos, Recorded().find("scripts/log_ride/lr_panel_start.lua")) << Recorded();
    EXPECT_EQ(std::string::npos, Recorded().find("lr_panel_win")) << Recorded();

    // The start panel resumes the game; a tap on the source sends her there, a right-button
    // click drops her errand, and another tap sends her there for its product.
    RunScriptCommand("SetGamePause(false)");
    run.Click(tap.x, tap.y);
    EXPECT_TRUE(ketta->GetTarget() == source || !ketta->GetQueue().empty());
    run.Click(tap.x, tap.y, SDL_BUTTON_RIGHT);
    EXPECT_EQ(nullptr, ketta->GetTarget());
    EXPECT_TRUE(ketta->GetQueue().empty());
    run.Click(tap.x, tap.y);
    EXPECT_TRUE(ketta->GetTarget() == source || !ketta->GetQueue().empty());
    ASSERT_TRUE(run.FramesUntil([ketta] { return !ketta->GetHand(TLRKetta::kRight).empty(); }, 900)) << mDebug.Text();
    EXPECT_TRUE(ketta->GetHand(TLRKetta::kRight).FindProduct(source->GetProductType()));
    run.SaveFrame("restaurant_level_fetched.png");

    // The developers' key ends the level with the goal reached: the won panel.
    TUserData* progress = TUserData::GetInstance();
    RunScriptCommand("CheatKey('W')");
    ASSERT_TRUE(run.FramesUntil([] { return Recorded().find("lr_panel_win") != std::string::npos; }, 120))
        << Recorded() << mDebug.Text();
    EXPECT_EQ(progress->GetLevelGoal(), progress->Mode().mLevels[11].mLevelScore);

    run.Close();
    EXPECT_TRUE(run.FramesUntil([&run] { return run.Application().IsTerminated(); }, 120)) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
