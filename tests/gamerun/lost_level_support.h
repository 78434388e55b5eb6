// What the lost-level runs of every world share: the score system's event log on for the run,
// a record of the level from an earlier play saved before it, and the checks that the lost play
// left that record alone and scored nothing but penalties.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "progress/scorekeeper.h"
#include "progress/userdata.h"
#include "level_run.h"
#include "run_log.h"
#include "screen_queries.h"

namespace VT51::Testing {

class TLostLevelTest : public TGameCopyTest
{
protected:
    // The record of an earlier play of the level.
    static constexpr unsigned kEarlierScore = 640;
    static constexpr unsigned kEarlierHighScore = 690;

    void SetUp() override
    {
        TGameCopyTest::SetUp();
        TScoreKeeper::SetEventLog(true);
    }
    void TearDown() override { TScoreKeeper::SetEventLog(false); }

    static std::string ScoreKey(unsigned level) { return std::to_string(level) + "0_levelscore"; }
    static std::string HighScoreKey(unsigned level) { return std::to_string(level) + "0_levelhighscore"; }

    // Saves the earlier play's record of the level (saving stores the current level's record).
    static void SaveEarlierRecord(unsigned level)
    {
        TUserData* progress = TUserData::GetInstance();
        progress->SetHighLevelNum(level, false, false);
        progress->SetCurrLevelNum(level);
        TLevelData& earlier = progress->Mode().mLevels[level];
        earlier.mLevelScore = kEarlierScore;
        earlier.mLevelHighScore = kEarlierHighScore;
        progress->Save();
        ASSERT_EQ(int(kEarlierScore), Saved(ScoreKey(level)));
    }

    // The lost play changed nothing of the saved record.
    static void ExpectEarlierRecord(unsigned level)
    {
        EXPECT_EQ(int(kEarlierScore), Saved(ScoreKey(level)));
        ExpectEarlierHighScore(level);
    }

    // The lost play kept the earlier play's high score. (Where a minigame leads to the level, the
    // minigame hands the new play's working record, with the dish of the day it made and the
    // score not yet played, on to the level's record: the last score is then the new play's.)
    static void ExpectEarlierHighScore(unsigned level)
    {
        EXPECT_EQ(int(kEarlierHighScore), Saved(HighScoreKey(level)));
        EXPECT_EQ(kEarlierHighScore, TUserData::GetInstance()->Mode().mLevels[level].mLevelHighScore);
    }

    // Nobody is served: the guests leave one by one, and the score, lowered by every penalty,
    // stays at 0 until the level's failed panel shows (within the limit of frames of 100 ms).
    // Every score event was a penalty of the level's score system.
    void LoseUnserved(TLevelRun& run, const TLevelScreens& screens, int waitLimit, int penalty, int vipPenalty)
    {
        TUserData* progress = TUserData::GetInstance();
        unsigned highestScore = 0;
        ASSERT_TRUE(run.WaitUntil(
            [&] {
                highestScore = std::max(highestScore, progress->GetLevelScore());
                return ShownPanel(screens.failPanel) != nullptr;
            },
            waitLimit))
            << mDebug.Text();
        EXPECT_EQ(0u, highestScore);
        EXPECT_EQ(0u, progress->GetLevelScore());
        EXPECT_GT(progress->mLevelData.mCustomersLostOnQueue + progress->mLevelData.mCustomersLostOnTable, 0);
        EXPECT_EQ(0, progress->mLevelData.mCustomersServed);
        ExpectOnlyPenalties(ScoreEvents(mDebug.Text()), penalty, vipPenalty);
    }

    // There were score events, each a penalty for a guest who left ("penalty points <cost>" or
    // "vip_penalty points <cost>").
    static void ExpectOnlyPenalties(const std::vector<std::string>& events, int penalty, int vipPenalty)
    {
        EXPECT_LT(penalty, 0) << "leaving costs points";
        EXPECT_FALSE(events.empty());
        const std::string penaltyEvent = "penalty points " + std::to_string(penalty);
        const std::string vipPenaltyEvent = "vip_penalty points " + std::to_string(vipPenalty);
        for (const std::string& event : events)
            EXPECT_TRUE(event == penaltyEvent || event == vipPenaltyEvent) << event;
    }
};

} // namespace VT51::Testing
