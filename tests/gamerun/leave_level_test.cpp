// Leaving a level in the whole game, headless, on a copy of the game's asset folder, in the log ride
// (level 11) and on the pirate ship (level 1): the status bar's pause button opens the pause panel,
// whose "Main menu" goes back to the main menu with the game clock running again, no level result
// recorded and the saved progress as it was before the level. The level opened again and lost at
// once (its clock run out before any guest is served) shows the failed panel, whose "Main menu"
// leads back to the main menu too, the earlier play's record kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/userdata.h"
#include "shell/utils.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "level_run.h"
#include "lost_level_support.h"
#include "run_log.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

struct TLeaveCase
{
    const char* world;
    unsigned level;
    const TLevelScreens* screens;
    const char* skipTutorial;
    const char* pause;
    const char* pausePanel;
    const char* failedMainMenu;
};

const TLeaveCase kLeaveCases[] = {
    {"log ride", 11, &kLogRideScreens, "lr_button_skip", "lr_pause", "lr_panel_pause", "lr_mainmenu"},
    {"pirate ship", 1, &kPirateShipScreens, "ps_skip", "ps_pause", "ps_panel_pause", "ps_mainmenu"},
};

// The level's guests' patience once its clock has run out, in frames of 100 ms, with room to spare.
constexpr int kLastGuestsWaitLimit = 3000;

bool LevelClockRuns()
{
    return !TUtils::GetInstance()->GetTimer(TUtils::kGameClock).IsPaused();
}

using LeaveLevel = TLostLevelTest;

TEST_F(LeaveLevel, PauseAndFailedPanelsLeadToTheMainMenuWithProgressAsBefore)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    TUserData* progress = TUserData::GetInstance();
    for (const TLeaveCase& c : kLeaveCases)
    {
        SCOPED_TRACE(c.world);
        ASSERT_NO_FATAL_FAILURE(SaveEarlierRecord(c.level));
        const unsigned highLevel = progress->GetHighLevelNum();
        const std::vector<std::string> exitsBefore = LevelExits(mDebug.Text());

        run.OpenLevel(c.level);
        ASSERT_TRUE(run.StartFromThePanel(*c.screens)) << mDebug.Text();
        ASSERT_TRUE(run.FramesUntil([&c] { return Find(c.skipTutorial) != nullptr; }, 300)) << mDebug.Text();
        ASSERT_TRUE(run.Tap(c.skipTutorial));
        run.Frames(60);

        // Pause, then Main menu.
        ASSERT_TRUE(run.Tap(c.pause));
        ASSERT_TRUE(run.FramesUntil([&c] { return Find(c.pausePanel) && Find("tomainmenu"); }, 60)) << mDebug.Text();
        EXPECT_FALSE(LevelClockRuns());
        ASSERT_TRUE(run.Tap("tomainmenu"));
        ASSERT_TRUE(run.FramesUntil(MainMenuReady, 120)) << mDebug.Text();
        run.Frames(10);
        EXPECT_EQ(nullptr, GameWindow());
        EXPECT_EQ(nullptr, PSGameWindow());
        EXPECT_TRUE(LevelClockRuns());
        EXPECT_EQ(exitsBefore, LevelExits(mDebug.Text())) << "a level left is not recorded";
        EXPECT_EQ(highLevel, progress->GetHighLevelNum());
        EXPECT_EQ(c.level, progress->GetCurrLevelNum());
        ExpectEarlierRecord(c.level);

        // Again, lost at once: the failed panel's Main menu.
        run.OpenLevel(c.level);
        ASSERT_TRUE(run.StartFromThePanel(*c.screens)) << mDebug.Text();
        ASSERT_TRUE(run.FramesUntil([&c] { return Find(c.skipTutorial) != nullptr; }, 300)) << mDebug.Text();
        ASSERT_TRUE(run.Tap(c.skipTutorial));
        progress->mLevelTimeLeft = 0.0f;
        ASSERT_TRUE(run.WaitUntil([&c] { return ShownPanel(c.screens->failPanel) != nullptr; }, kLastGuestsWaitLimit))
            << mDebug.Text();
        run.App().SaveFrame(std::string("leave_level_failed_panel_") + std::to_string(c.level) + ".png");
        ASSERT_TRUE(run.Tap(c.failedMainMenu));
        ASSERT_TRUE(run.FramesUntil(MainMenuReady, 120)) << mDebug.Text();
        run.Frames(10);
        EXPECT_EQ(nullptr, GameWindow());
        EXPECT_EQ(nullptr, PSGameWindow());
        EXPECT_TRUE(LevelClockRuns());
        EXPECT_EQ(highLevel, progress->GetHighLevelNum());
        ExpectEarlierHighScore(c.level);
    }
    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
