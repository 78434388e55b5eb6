// A lost restaurant level in the whole game, headless, on a copy of the game's asset folder:
// level 11 is started, its tutorial skipped, and nobody is served. The guests give up and leave,
// each with a penalty (the score system's events logged as debug lines), yet the score never
// drops below 0; when the level clock has run out and the last guest has gone the failed panel
// opens (the level's exit is recorded as lost), and its "try again" starts level 11 again from
// black (the exit recorded as a restart). The saved record of level 11 from an earlier play stays
// as it was. The level's minutes pass in frames of 100 ms.
#include <gtest/gtest.h>

#include <regex>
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
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kLevel = 11;
// The record of an earlier play of the level, saved before this one.
constexpr unsigned kEarlierScore = 640;
constexpr unsigned kEarlierHighScore = 690;
// The level's 80 seconds and the last guests' patience, in frames of 100 ms, with room to spare.
constexpr int kLevelWaitLimit = 4000;

// What the pattern's group caught in each match in the log, in order.
std::vector<std::string> Caught(const std::string& log, const std::regex& pattern)
{
    std::vector<std::string> caught;
    for (std::sregex_iterator it(log.begin(), log.end(), pattern), end; it != end; ++it)
        caught.push_back((*it)[1].str());
    return caught;
}

// The exit reasons of the level records sent to the analytics client, in order.
std::vector<std::string> LevelExits(const std::string& log)
{
    return Caught(log, std::regex("Analytics event LevelCompleteStory \\{[^}]*exit = '(-?[0-9]+)'"));
}

// The score events of the run: "<operation> points <points>".
std::vector<std::string> ScoreEvents(const std::string& log)
{
    return Caught(log, std::regex("Score event ([^\n]*)"));
}

class LostLevel : public TGameCopyTest
{
protected:
    void SetUp() override
    {
        TGameCopyTest::SetUp();
        TLRScoreSys::SetEventLog(true);
    }
    void TearDown() override { TLRScoreSys::SetEventLog(false); }
};

TEST_F(LostLevel, UnservedGuestsLeaveTheScoreStaysAtZeroAndTryAgainStartsTheLevelAgainFromBlack)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    // Saving stores the current level's record.
    TUserData* progress = TUserData::GetInstance();
    progress->SetHighLevelNum(kLevel, false, false);
    progress->SetCurrLevelNum(kLevel);
    TLevelData& earlier = progress->Mode().mLevels[kLevel];
    earlier.mLevelScore = kEarlierScore;
    earlier.mLevelHighScore = kEarlierHighScore;
    progress->Save();
    const std::string scoreKey = std::to_string(kLevel) + "0_levelscore";
    const std::string highScoreKey = std::to_string(kLevel) + "0_levelhighscore";
    ASSERT_EQ(int(kEarlierScore), Saved(scoreKey));

    run.OpenLevel(kLevel);
    ASSERT_TRUE(run.StartFromThePanel()) << mDebug.Text();
    TLRTutorialManager* tutorial = TLRTutorialManager::m_this;
    ASSERT_NE(nullptr, tutorial);
    EXPECT_EQ(TUTORIAL_LR_SOUP_BEGIN, tutorial->GetCurrentStep());
    ASSERT_TRUE(run.Tap("lr_button_skip"));
    EXPECT_EQ(TUTORIAL_NONE, tutorial->GetCurrentStep());
    EXPECT_FALSE(TLRLevel::m_this->IsLocked());
    const TLRScoreSys* scores = TLRScoreSys::GetInstance();
    ASSERT_NE(nullptr, scores);
    const std::string penalty = "penalty points " + std::to_string(scores->GetCost(TLRScoreSys::kPenalty));
    const std::string vipPenalty = "vip_penalty points " + std::to_string(scores->GetCost(TLRScoreSys::kVipPenalty));
    EXPECT_LT(scores->GetCost(TLRScoreSys::kPenalty), 0) << "leaving costs points";

    // Nobody is served: the guests leave one by one, and the score, lowered by every penalty,
    // stays at 0.
    unsigned highestScore = 0;
    ASSERT_TRUE(run.WaitUntil(
        [&] {
            highestScore = std::max(highestScore, progress->GetLevelScore());
            return ShownPanel("lr_panelfail") != nullptr;
        },
        kLevelWaitLimit))
        << mDebug.Text();
    EXPECT_EQ(0u, highestScore);
    EXPECT_EQ(0u, progress->GetLevelScore());
    EXPECT_GT(progress->mLevelData.mCustomersLostOnQueue + progress->mLevelData.mCustomersLostOnTable, 0);
    // Every scoring event was a penalty for a guest who left.
    const std::vector<std::string> events = ScoreEvents(mDebug.Text());
    EXPECT_FALSE(events.empty());
    for (const std::string& event : events)
        EXPECT_TRUE(event == penalty || event == vipPenalty) << event;
    EXPECT_EQ(0, progress->mLevelData.mCustomersServed);
    run.App().SaveFrame("lost_level_failed_panel.png");
    EXPECT_EQ((std::vector<std::string>{"2"}), LevelExits(mDebug.Text())) << mDebug.Text();

    // Try again: the same level from black, with its start panel.
    ASSERT_TRUE(run.Tap("lr_tryagain"));
    ASSERT_TRUE(run.FramesUntil([] { return GameWindow() && GameWindow()->IsShowing(); }, 300)) << mDebug.Text();
    ASSERT_NE(nullptr, GameWindow()->GetLevel());
    const std::vector<uint8_t> black = run.App().SaveFrame("lost_level_again_black.png");
    EXPECT_EQ(0, Lit(black, TVec2(512, 384), 300));
    EXPECT_EQ(kLevel, progress->GetCurrLevelNum());
    EXPECT_EQ(0u, progress->GetLevelScore());
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("lr_panelstart") != nullptr; }, 600)) << mDebug.Text();
    EXPECT_EQ((std::vector<std::string>{"2", "4"}), LevelExits(mDebug.Text())) << mDebug.Text();

    // The lost play changed nothing of the saved record.
    EXPECT_EQ(int(kEarlierScore), Saved(scoreKey));
    EXPECT_EQ(int(kEarlierHighScore), Saved(highScoreKey));
    EXPECT_EQ(kEarlierHighScore, progress->Mode().mLevels[kLevel].mLevelHighScore);

    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
