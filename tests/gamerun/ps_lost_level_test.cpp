// A lost pirate-ship level in the whole game, headless, on a copy of the game's asset folder:
// level 4 is opened as the map opens it (through the shop's stand-in and flip the plate, played
// through its tutorial), started, its tutorial (the dish of the day) skipped, and nobody is
// served. The guests give up and leave, each with a penalty (the score system's events logged as
// debug lines), yet the score never drops below 0; when the level clock has run out and the last
// guest has gone the failed panel opens (the level's exit recorded as lost, with the tutorial
// skipped). Its "try again" goes through the minigame again (skipped from its start panel now
// that its tutorial was played), as replays from the fourth level on do, back to level 4 (the
// restart recorded after the loss). The high score of level 4 from an earlier play stays as it was.
// The level's minutes pass in frames of 100 ms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pirateship/play/gameloop.h"
#include "pirateship/play/paneltutorial.h"
#include "pirateship/play/tutorial_day_dish.h"
#include "pirateship/sim/scoresys.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "fp_run.h"
#include "level_run.h"
#include "lost_level_support.h"
#include "run_log.h"
#include "screen_queries.h"
#include "shop_road.h"
#include "story_road.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kLostPirateShipLevel = 4;
// The level's minutes and the last guests' patience, in frames of 100 ms, with room to spare.
constexpr int kPirateShipLevelWaitLimit = 6000;

TPSPanelTutorial* TutorialPanel()
{
    TWindow* window = Find("ps_paneltutorial");
    return window ? window->GetCast<TPSPanelTutorial>() : nullptr;
}

using PSLostLevel = TLostLevelTest;

TEST_F(PSLostLevel, UnservedGuestsLeaveTheScoreStaysAtZeroAndTryAgainGoesThroughTheMinigameBackToTheLevel)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    ASSERT_NO_FATAL_FAILURE(SaveEarlierRecord(kLostPirateShipLevel));
    TUserData* progress = TUserData::GetInstance();

    run.OpenLevel(kLostPirateShipLevel);
    ASSERT_NO_FATAL_FAILURE(PassShop(run, nullptr, mDebug));
    ASSERT_NO_FATAL_FAILURE(PassFlipThePlate(run, nullptr, mDebug));
    ASSERT_TRUE(run.StartFromThePanel(kPirateShipScreens)) << mDebug.Text();
    EXPECT_EQ(kLostPirateShipLevel, progress->GetCurrLevelNum());

    // The level teaches the dish of the day; the player skips the lesson at its first hint.
    TPSPanelTutorial* tutorial = TutorialPanel();
    ASSERT_NE(nullptr, tutorial);
    EXPECT_NE(nullptr, dynamic_cast<TPSTutorial_DayDish*>(tutorial->GetCurrentTutorial()));
    EXPECT_EQ(0, progress->Mode().mTutorialState) << "the lesson runs";
    ASSERT_TRUE(run.FramesUntil([] { return CentreOf("ps_skip").x > 0; }, 600)) << "the lesson's hint never showed";
    ASSERT_TRUE(run.Tap("ps_skip"));
    run.Frames(2);
    // The lesson is over; the level's news (what it brings) may follow it, and locks nothing.
    EXPECT_EQ(nullptr, dynamic_cast<TPSTutorial_DayDish*>(tutorial->GetCurrentTutorial()));
    EXPECT_EQ(1, progress->Mode().mTutorialState);
    const TPSScoreSys* scores = TPSScoreSys::GetInstance();
    ASSERT_NE(nullptr, scores);

    const int penalty = scores->GetCost(TPSScoreSys::kPenalty);
    const int vipPenalty = scores->GetCost(TPSScoreSys::kVipPenalty);
    ASSERT_NO_FATAL_FAILURE(LoseUnserved(run, kPirateShipScreens, kPirateShipLevelWaitLimit, penalty, vipPenalty));
    run.App().SaveFrame("ps_lost_level_failed_panel.png");
    EXPECT_EQ((std::vector<std::string>{"2"}), LevelExits(mDebug.Text())) << mDebug.Text();
    EXPECT_EQ((std::vector<std::string>{"1"}), LevelRecords(mDebug.Text(), "tutorial")) << mDebug.Text();

    // The panel says where Try again leads: through the minigame, for a new dish of the day.
    EXPECT_NE(std::string::npos, TextOf("main_text").find("minigame comes first")) << TextOf("main_text");

    // Try again: the minigame first, then the same level with its start panel.
    ASSERT_TRUE(run.Tap("ps_tryagain"));
    ASSERT_NO_FATAL_FAILURE(PassFlipThePlate(run, "ps_lost_level_again_", mDebug));
    EXPECT_EQ((std::vector<std::string>{"2", "4"}), LevelExits(mDebug.Text()))
        << "lost, then restarted: " << mDebug.Text();
    EXPECT_EQ((std::vector<std::string>{"1", "1"}), LevelRecords(mDebug.Text(), "tutorial")) << mDebug.Text();
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("ps_panelstart") != nullptr; }, 600)) << mDebug.Text();
    EXPECT_EQ(kLostPirateShipLevel, progress->GetCurrLevelNum());
    EXPECT_EQ(0u, progress->GetLevelScore());
    ASSERT_NE(nullptr, PSGameWindow());
    EXPECT_NE(nullptr, PSGameWindow()->GetLevel());

    ExpectEarlierHighScore(kLostPirateShipLevel);

    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
