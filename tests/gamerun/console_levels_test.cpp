// Levels 31 to 50 in the whole game, headless, on a copy of the game's asset folder and a fresh
// user folder, reached as a developer reaches them: no screen leads past level 30, so in cheat
// mode the developer console (F4) runs "SetCurrLevelNum(n); SetLoadPart(2); LuaLoader()" on the
// main menu. Each level opens in its world (4 submarine, 5 tree tops) on its start panel, is
// ended by the developers' key "W" (the goal reached) and shows its won panel with the result
// saved; the panel's Next leads, the first time, through the final comic, and later straight to
// the main menu, where the console takes the next line; the current level, running and saved, is
// back where the player's story stands. The won
// panel of the first level of each world is saved as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/mainmenu.h"
#include "ox/event.h"
#include "ox/luaconsole.h"
#include "ox/modalwindow.h"
#include "ox/oxentry.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/textedit.h"
#include "ox/textgraphic.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "progress/userdata.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "support/cheat_code.h"
#include "support/debug_capture.h"
#include "level_run.h"
#include "screen_queries.h"
#include "story_road.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kFirstConsoleLevel = 31;
constexpr unsigned kLastConsoleLevel = 50;
constexpr const char* kConsoleShotPrefix = "console_levels_";
// What is on top, for a failure's message.
std::string TopState()
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    std::string state = top ? "top modal " + std::string(top->GetName().get_utf8()) : std::string("no modal");
    TUserData* progress = TUserData::GetInstance();
    if (progress)
        state += ", level " + std::to_string(progress->GetCurrLevelNum());
    if (TUtils* utils = TUtils::GetInstance())
        state += ", load part " + std::to_string(utils->GetLoadPart());
    return state;
}

bool MenuUp()
{
    TWindow* window = Find("mainmenu");
    return window && window->GetCast<TMainMenu>() && MainMenuReady();
}

void SendEvent(uint32_t type, uint32_t message)
{
    ASSERT_NE(nullptr, gGameRoutines.mEvent);
    gGameRoutines.mEvent(MakeTEvent(type, message, TPoint(), 0));
}

// The console's entry field when it has the focus (the console is open), else null.
TTextEdit* ConsoleEntry()
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TWindow* focus = windows ? windows->GetFocus() : nullptr;
    return focus && focus->GetName() == str("editfield") ? focus->GetCast<TTextEdit>() : nullptr;
}

class ConsoleLevels : public TGameCopyTest
{
protected:
    // Opens the console with F4, types the line a character a frame, runs it with Enter and
    // closes the console again. The console reads cheat mode once per process, at the first game
    // start: when an earlier game in this process started without it there is no console, and the
    // line runs on the window script as the console would run it (noted in the test's output).
    void EnterOnTheConsole(TLevelRun& run, const std::string& line)
    {
        TAppSession::TLookRule unseen(run.App(), TAppSession::TLookRule::TNoFrame{});
        SendEvent(TEvent::kKeyDown, TLuaConsole::kToggleKey);
        run.Frames(1);
        TTextEdit* entry = ConsoleEntry();
        if (!entry)
        {
            if (!mNoConsoleNoted)
                std::printf("[ note ] no console in this process (an earlier game started without cheat mode): "
                            "the lines run on the window script\n");
            mNoConsoleNoted = true;
            RunScriptCommand(line.c_str());
            return;
        }
        for (const char c : line)
        {
            SendEvent(TEvent::kChar, uint32_t(uint8_t(c)));
            run.Frames(1);
        }
        EXPECT_EQ(line, entry->GetText().get_utf8());
        SendEvent(TEvent::kChar, uint32_t(TEvent::kEnter));
        run.Frames(1);
        EXPECT_EQ(std::string(), std::string(entry->GetText().get_utf8())) << "the line has run";
        if (TLuaConsoleWindow* console =
                entry->GetParent() ? entry->GetParent()->GetCast<TLuaConsoleWindow>() : nullptr)
            mConsoleText = console->GetTextGraphic()->GetText().get_utf8();
        SendEvent(TEvent::kKeyDown, TLuaConsole::kToggleKey);
        run.Frames(1);
        EXPECT_EQ(nullptr, ConsoleEntry()) << "the console closes";
    }

    bool mNoConsoleNoted = false;
    // What the console showed after the last line ran (its echo and any error).
    std::string mConsoleText;
};

TEST_F(ConsoleLevels, Levels31To50StartFromTheConsoleAndShowTheirWonPanels)
{
    // The settings as the program's entry loads them, with cheat mode unlocked: the game makes
    // its console.
    ASSERT_NO_FATAL_FAILURE(AddTheCheatCode(std::filesystem::path(mResources.Root()) / "assets"));
    TPlatform::LoadConfigFile(str("::assets/settings.xml"));
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    EXPECT_TRUE(TPlatform::IsEnabled(TPlatform::kCheatMode));
    TUserData* progress = TUserData::GetInstance();
    ASSERT_TRUE(progress->IsNeedShowComics(kFinalComic));
    const unsigned storyLevel = std::max(1u, progress->GetHighLevelNum());

    for (unsigned level = kFirstConsoleLevel; level <= kLastConsoleLevel; ++level)
    {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const int world = int(level - 1) / 10 + 1;
        ASSERT_TRUE(run.FramesUntil(MenuUp, 600)) << mDebug.Text();
        ASSERT_NO_FATAL_FAILURE(
            EnterOnTheConsole(run, "SetCurrLevelNum(" + std::to_string(level) + "); SetLoadPart(2); LuaLoader()"));

        // The level of its world on its start panel; "W" ends it with the goal.
        ASSERT_TRUE(run.FramesUntil(kLogRideScreens.levelBuilt, 900))
            << TopState() << "\nconsole: " << mConsoleText << "\n"
            << mDebug.Text();
        ASSERT_TRUE(run.StartFromThePanel(kLogRideScreens)) << TopState() << "\n" << mDebug.Text();
        EXPECT_EQ(level, progress->GetCurrLevelNum());
        EXPECT_EQ(world, progress->mWorld);
        ASSERT_NE(nullptr, GameWindow());
        ASSERT_NE(nullptr, GameWindow()->GetLevel());
        EXPECT_FALSE(GameWindow()->GetLevel()->GetPlaces().empty()) << "the pack's places";
        RunScriptCommand("CheatKey('W')");
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel(kLogRideScreens.winPanel) != nullptr; }, 300))
            << mDebug.Text();

        // The won panel with the result saved: the goal as the level's score and best score.
        const unsigned goal = progress->GetLevelGoal();
        EXPECT_GT(goal, 0u);
        EXPECT_EQ(int(goal), Saved(std::to_string(level) + "0_levelscore"));
        EXPECT_EQ(int(goal), Saved(std::to_string(level) + "0_levelhighscore"));
        EXPECT_NE(std::string::npos, TextOf("main_text").find(std::to_string(level))) << TextOf("main_text");
        if ((level - 1) % 10 == 0)
        {
            run.Frames(2);
            const std::vector<uint8_t> frame =
                run.App().SaveFrame(kConsoleShotPrefix + std::string("level") + std::to_string(level) + "_won.png");
            EXPECT_GT(Lit(frame, TVec2(CentreOf("lr_next").x, CentreOf("lr_next").y), 20), 0) << "the Next button";
        }
        ASSERT_TRUE(run.Tap(kLogRideScreens.next));

        if (level == kFirstConsoleLevel)
        {
            // The first level won above the story: the final comic.
            ASSERT_NO_FATAL_FAILURE(PassComic(run, kComicFinal, kConsoleShotPrefix, mDebug));
            EXPECT_FALSE(progress->IsNeedShowComics(kFinalComic));
        }
        else
        {
            // Later on Next leads to the main menu.
            ASSERT_TRUE(run.FramesUntil([] { return GameWindow() == nullptr; }, 300)) << mDebug.Text();
        }
        // Either way the player is back where the story stands, as the saved progress is.
        EXPECT_EQ(storyLevel, progress->GetCurrLevelNum());
        EXPECT_EQ(int(storyLevel), Saved("0_curlevel"));
    }
    ASSERT_TRUE(run.FramesUntil(MenuUp, 600)) << mDebug.Text();

    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Missing string for label")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
