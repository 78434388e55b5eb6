// The whole game in one process on a copy of the game's asset folder, through the application
// shell and the game's hooks, headless (SDL offscreen, OpenAL's null device) with a fresh user
// folder: the start loader loads the configuration, the start screen shows, a click on level 14
// opens the level screen with the pack's values, closing the window ends in order, and the next
// start shows level 14 as the current level. The checked frames are saved as pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ox/modalwindow.h"
#include "ox/oxentry.h"
#include "ox/text.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "progress/userdata.h"
#include "sdl/application.h"
#include "support/app_session.h"
#include "support/debug_capture.h"
#include "support/gl_test_context.h"
#include "support/scratch_platform.h"
#include "toolkit/resourcemanager.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

using TGameRun = TAppSession;

TWindow* Find(const char* name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    return top ? top->GetChildWindow(name, -1) : nullptr;
}

bool Shows(const char* name)
{
    TWindow* window = Find(name);
    return window && window->IsVisible();
}

std::string TextOf(const char* name)
{
    TWindow* window = Find(name);
    TText* text = window ? window->GetCast<TText>() : nullptr;
    return text ? text->GetText().get_utf8() : std::string("(no text window ") + name + ")";
}

TPoint CentreOf(const char* name)
{
    TRect rect;
    if (TWindow* window = Find(name)) window->GetWindowRect(&rect);
    return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

uint32_t Rgb(const std::vector<uint8_t>& pixels, const TPoint& p)
{
    return TAppSession::Rgb(pixels, p.x, p.y);
}

bool HasText(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class GameSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy(fs::path(OX_TEST_SOURCE_DIR) / "assets", fs::path(mResources.Root()) / "assets",
                 fs::copy_options::recursive);
    }

    TScratchResources mResources; // its user folder lasts for both runs
    TDebugCapture mDebug;
};

TEST_F(GameSession, StartsPlaysALevelScreenEndsAndResumesAtThatLevel)
{
    {
        TGameRun run;
        ASSERT_TRUE(run.Launched()) << "no OpenGL ES 1.1 context on this machine";
        // The start loader loads the configuration and hands over to the start screen.
        ASSERT_TRUE(run.FramesUntil([] { return Shows("level14") && !Find("startloader"); })) << mDebug.Text();
        ASSERT_NE(nullptr, TResourceManager::GetInstance());
        EXPECT_TRUE(TResourceManager::GetInstance()->IsConfigLoaded());
        EXPECT_TRUE(HasText(TextOf("current_level"), ">1<")) << "a new profile starts at level 1: " << TextOf("current_level");
        run.Frames(10);
        const std::vector<uint8_t> menu = run.SaveFrame("game_start_screen.png");
        EXPECT_NE(Rgb(menu, TPoint(20, 20)), Rgb(menu, CentreOf("level14"))) << "the level button shows";

        // Level 14: the level screen shows the pack's values.
        const TPoint level14 = CentreOf("level14");
        run.Click(level14.x, level14.y);
        ASSERT_TRUE(run.FramesUntil([] { return Find("lr_level_stub") != nullptr; }, 120)) << mDebug.Text();
        const TUserData* progress = TUserData::GetInstance();
        ASSERT_NE(nullptr, progress);
        EXPECT_EQ(14u, progress->GetCurrLevelNum());
        EXPECT_GT(progress->GetLevelGoal(), 0u) << "level 4 of pack2";
        EXPECT_TRUE(HasText(TextOf("level"), "Level 14")) << TextOf("level");
        EXPECT_TRUE(HasText(TextOf("goal"), progress->GetLevelGoalStr().get_utf8())) << TextOf("goal");
        EXPECT_TRUE(HasText(TextOf("expert"), progress->GetLevelExpertStr().get_utf8())) << TextOf("expert");
        EXPECT_TRUE(HasText(TextOf("time"), std::to_string(int(progress->GetLevelTime())))) << TextOf("time");
        run.Frames(10);
        const std::vector<uint8_t> stub = run.SaveFrame("game_level_stub.png");
        EXPECT_NE(menu, stub);

        // Closing the window ends the game in order.
        run.Close();
        EXPECT_TRUE(run.FramesUntil([&run] { return run.Application().IsTerminated(); }, 120)) << mDebug.Text();
        EXPECT_EQ(0, run.Application().GetExitStatus());
    }
    EXPECT_TRUE(mDebug.Contains("Game ends.")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();

    // The next start on the same user folder resumes at level 14.
    mDebug.Clear();
    TGameRun again;
    ASSERT_TRUE(again.Launched());
    ASSERT_TRUE(again.FramesUntil([] { return Shows("level14"); })) << mDebug.Text();
    EXPECT_TRUE(HasText(TextOf("current_level"), ">14<")) << TextOf("current_level");
    again.Frames(10);
    again.SaveFrame("game_start_screen_again.png");
}

} // namespace
} // namespace VT51::Testing
