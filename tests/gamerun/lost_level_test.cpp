// A lost restaurant level in the whole game, headless, on a copy of the game's asset folder:
// level 11 is started, its tutorial skipped, and nobody is served. The guests give up and leave,
// each with a penalty (the score system's events logged as debug lines), yet the score never
// drops below 0; when the level clock has run out and the last guest has gone the failed panel
// opens (the level's exit is recorded as lost), and its "try again" starts level 11 again from
// black (the restart recorded after the loss: the record that tells a retry from a quit). The saved
// record of level 11 from an earlier play stays as it was. The level's minutes pass in frames of 100 ms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/userdata.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "restaurant/play/scoresys.h"
#include "restaurant/play/tutorialmanager.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "level_run.h"
#include "lost_level_support.h"
#include "run_log.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kLostLogRideLevel = 11;
// The level's 80 seconds and the last guests' patience, in frames of 100 ms, with room to spare.
constexpr int kLogRideLevelWaitLimit = 4000;

using LostLevel = TLostLevelTest;

TEST_F(LostLevel, UnservedGuestsLeaveTheScoreStaysAtZeroAndTryAgainStartsTheLevelAgainFromBlack)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    ASSERT_NO_FATAL_FAILURE(SaveEarlierRecord(kLostLogRideLevel));
    TUserData* progress = TUserData::GetInstance();

    run.OpenLevel(kLostLogRideLevel);
    ASSERT_TRUE(run.StartFromThePanel()) << mDebug.Text();
    TLRTutorialManager* tutorial = TLRTutorialManager::m_this;
    ASSERT_NE(nullptr, tutorial);
    EXPECT_EQ(kTutorialLrSoupBegin, tutorial->GetCurrentStep());
    ASSERT_TRUE(run.Tap("lr_button_skip"));
    EXPECT_EQ(kTutorialNone, tutorial->GetCurrentStep());
    EXPECT_FALSE(TLRLevel::m_this->IsLocked());
    const TLRScoreSys* scores = TLRScoreSys::GetInstance();
    ASSERT_NE(nullptr, scores);

    const int penalty = scores->GetCost(TLRScoreSys::kPenalty);
    const int vipPenalty = scores->GetCost(TLRScoreSys::kVipPenalty);
    ASSERT_NO_FATAL_FAILURE(LoseUnserved(run, kLogRideScreens, kLogRideLevelWaitLimit, penalty, vipPenalty));
    run.App().SaveFrame("lost_level_failed_panel.png");
    EXPECT_EQ((std::vector<std::string>{"2"}), LevelExits(mDebug.Text())) << mDebug.Text();

    // Try again: the same level from black, with its start panel.
    // The world's first level starts again at once: the panel promises no minigame.
    EXPECT_NE(std::string::npos, TextOf("main_text").find("level 11")) << TextOf("main_text");
    EXPECT_EQ(std::string::npos, TextOf("main_text").find("minigame")) << TextOf("main_text");
    ASSERT_TRUE(run.Tap("lr_tryagain"));
    {
        TAppSession::TLookRule fadesFirstFrame(run.App(), TAppSession::TLookRule::TEveryFrame{});
        ASSERT_TRUE(run.FramesUntil([] { return GameWindow() && GameWindow()->IsShowing(); }, 300)) << mDebug.Text();
    }
    ASSERT_NE(nullptr, GameWindow()->GetLevel());
    const std::vector<uint8_t> black = run.App().SaveFrame("lost_level_again_black.png");
    EXPECT_EQ(0, Lit(black, TVec2(512, 384), 300));
    EXPECT_EQ(kLostLogRideLevel, progress->GetCurrLevelNum());
    EXPECT_EQ(0u, progress->GetLevelScore());
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("lr_panelstart") != nullptr; }, 600)) << mDebug.Text();
    EXPECT_EQ((std::vector<std::string>{"2", "4"}), LevelExits(mDebug.Text()))
        << "lost, then restarted: " << mDebug.Text();

    ExpectEarlierRecord(kLostLogRideLevel);

    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
