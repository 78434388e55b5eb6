// A process saving the player's progress is killed at random moments: every reopening loads one
// complete earlier save, never a mixture of two and never nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "ox/prefsdb.h"
#include "progress_fixture.h"
#include "support/killed_writer.h"

using VT51::TPrefsDB;

namespace {

// Save number g: every stored flag and medal holds g, the current level is g % 50 + 1 and its
// record holds g in its results (the fields a world's first level keeps when it is selected).
void MakeSave(TUserData& progress, int g)
{
    TModeInfo& story = progress.mModeInfo[0];
    std::fill(std::begin(progress.mMedals), std::end(progress.mMedals), g);
    std::fill(std::begin(progress.mMedalsShown), std::end(progress.mMedalsShown), g);
    std::fill(std::begin(story.mWorldShowed), std::end(story.mWorldShowed), g);
    std::fill(std::begin(story.mComicsShowed), std::end(story.mComicsShowed), g);
    story.mCoffeeTutorialShowed = story.mJukeboxTutorialShowed = story.mChiliTutorialShowed =
        story.mHeaterTutorialShowed = story.mSkipMiniGame = g;
    story.mHighLevel = unsigned(g);
    story.mCurrLevel = unsigned(g % 50 + 1);
    TLevelData& record = story.mLevels[story.mCurrLevel];
    record.mLevelScore = record.mLevelHighScore = unsigned(g);
    record.mCustomersTotal = record.mDishDay2Count = g;
}

// Loads the last save and saves the next ones, reporting each save done, until killed.
[[noreturn]] void RunSaver(int reportFd)
{
    TPrefsDB prefs(true);
    prefs.SetCurrentUser(0);
    TUserData* progress = TUserData::Create(&prefs, nullptr);
    progress->Load();
    for (int g = progress->mMedals[0] + 1;; ++g)
    {
        MakeSave(*progress, g);
        progress->Save();
        if (write(reportFd, &g, sizeof(g)) != sizeof(g))
            _exit(2);
    }
}

// The loaded progress is save g and nothing else.
void ExpectOneCompleteSave(const TUserData& progress, int g)
{
    const TModeInfo& story = progress.mModeInfo[0];
    for (int i = 0; i < TUserData::kMedalCount; ++i)
    {
        ASSERT_EQ(progress.mMedals[i], g) << i;
        ASSERT_EQ(progress.mMedalsShown[i], g) << i;
    }
    for (int flag : story.mWorldShowed)
        ASSERT_EQ(flag, g);
    for (int flag : story.mComicsShowed)
        ASSERT_EQ(flag, g);
    for (int flag : {story.mCoffeeTutorialShowed, story.mJukeboxTutorialShowed, story.mChiliTutorialShowed,
                     story.mHeaterTutorialShowed, story.mSkipMiniGame})
        ASSERT_EQ(flag, g);
    ASSERT_EQ(story.mHighLevel, unsigned(g));
    ASSERT_EQ(story.mCurrLevel, unsigned(g % 50 + 1));
    const TLevelData& record = story.mLevels[story.mCurrLevel];
    ASSERT_EQ(record.mLevelScore, unsigned(g));
    ASSERT_EQ(record.mLevelHighScore, unsigned(g));
    ASSERT_EQ(record.mCustomersTotal, g);
    ASSERT_EQ(record.mDishDay2Count, g);
}

TEST(StorageCrashTest, AKilledSaveLeavesTheLastCompleteSave)
{
    progress_test::TProfileFolder folder;
    ASSERT_TRUE(folder.Made());
    std::mt19937 random(2026);
    int confirmed = 0;
    int interrupted = 0; // kills that left a commit's journal behind
    for (int round = 0; round < 30; ++round)
    {
        SCOPED_TRACE(round);
        const TKilledWriterRun run = RunAndKillWriter(RunSaver, random, 40000);
        ASSERT_TRUE(run.started) << "the saver died before its first save";
        EXPECT_TRUE(run.killed);
        confirmed = std::max(confirmed, run.confirmed);
        interrupted += std::filesystem::exists(folder.DatabasePath() + "-journal") ? 1 : 0;

        // Every reported save is there, perhaps with the one finished but not reported.
        TPrefsDB prefs(false);
        TUserData* progress = TUserData::Create(&prefs, nullptr);
        progress->Load();
        const int g = progress->mMedals[0];
        EXPECT_GE(g, confirmed);
        EXPECT_LE(g, confirmed + 1);
        ExpectOneCompleteSave(*progress, g);
        TUserData::Delete();
        confirmed = g;
    }
    TStatistics::Delete();
    GetShellLink() = TShellLink();
    EXPECT_GT(confirmed, 30);
    // Most kills land inside a commit: the test must have met that case.
    EXPECT_GT(interrupted, 0);
    std::printf("%d saves, %d kills inside a commit\n", confirmed, interrupted);
}

} // namespace
