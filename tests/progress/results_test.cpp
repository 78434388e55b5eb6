// A played level's results: the level's stored record, the expert goal, the highest level
// reached with its metrics report, the high score on the local leaderboard, the dishes of the day.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ox/hiscores.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "progress_fixture.h"

using VT51::str;
using VT51::TOxHiscores;
using VT51::TPrefsDB;
using Writes = std::vector<std::string>;

namespace {

// Each test sets up a play by hand in the progress's working record, mLevelData, calls one update
// method and then checks where the results went. SetUp selects level 14 over a real database file
// and a leaderboard, so that one call can be followed into the level's record, the file, the board
// and the recorded shell writes. Record, Stored and Rows read the first three of these, and mState
// holds the writes. The tests mostly change fields directly, which bypasses the update methods and
// their reports until the call under test runs.
class ResultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal check, since without the folder the database below would have no place of its
        // own for its file.
        ASSERT_TRUE(mFolder.Made());
        mPrefs = std::make_unique<TPrefsDB>(true);
        mPrefs->SetCurrentUser(0);
        TDataContainer::Create(mPrefs.get());
        mHiscores.SetProperty(TOxHiscores::kPropertyPlayer, "Anna");
        mHiscores.SetProperty(TOxHiscores::kPropertyGameMode, "0");
        mProgress = TUserData::Create(mPrefs.get(), &mHiscores);
        // Selecting the level comes before any test writes to mLevelData, because the update calls
        // copy the working record into the selected level's record.
        mProgress->SetCurrLevelNum(14);
        // Throws away what creation and level selection reported, so that a test sees just the
        // writes of its own calls.
        mState.Take();
    }
    void TearDown() override
    {
        // The progress and the data container were both given the raw database pointer, so they go
        // before mPrefs is reset. The leaderboard is a member and outlives them all.
        TUserData::Delete();
        TDataContainer::Delete();
        mPrefs.reset();
        TStatistics::Delete();
        GetShellLink() = TShellLink();
    }

    // The level number is the index into mLevels, without subtracting 1. Mode() picks the block,
    // which is mModeInfo[0] in these tests.
    TLevelData& Record() { return mProgress->Mode().mLevels[14]; }
    // The leaderboard's rows of the story table as "name:score".
    Writes Rows()
    {
        Writes rows;
        for (int i = 0; i < mHiscores.GetScoreCount(true); ++i)
        {
            str name;
            int score = 0;
            mHiscores.GetScore(true, i, nullptr, &name, nullptr, &score, nullptr);
            rows.push_back(std::string(name.get_utf8()) + ":" + std::to_string(score));
        }
        return rows;
    }
    std::string Stored(const char* key)
    {
        // A second database, opened for reading, sees what has reached the file and not what
        // mPrefs may still hold uncommitted. A missing key answers "absent", which can't be
        // confused with a stored 0.
        TPrefsDB reader(false);
        return reader.GetStr(key, "absent", 0).get_utf8();
    }

    // Declaration order matters: members are destroyed in reverse, so the folder outlives the
    // database inside it.
    progress_test::TRecordedGameState mState;
    progress_test::TProfileFolder mFolder;
    std::unique_ptr<TPrefsDB> mPrefs;
    TOxHiscores mHiscores{false};
    TUserData* mProgress = nullptr;
};

// A play of the level: an upgrade bought, a score and guest counts.
void Play(TLevelData& working, unsigned score)
{
    working.mUpgCoffee = 2;
    working.mLevelScore = score;
    // The guest counts all differ, so two fields swapped in a copy would show up in the checks.
    working.mCustomersLostOnQueue = 1;
    working.mCustomersLostOnTable = 2;
    working.mCustomersLostOnDriveThrough = 3;
    working.mCustomersTotal = 20;
    working.mCustomersServed = 14;
    working.mBurnCount = 4;
}

TEST_F(ResultsTest, AWonLevelStoresUpgradesScoreBestScoreAndGuestsAndSaves)
{
    // With a best of 100, a score of 150 raises it, 100 leaves it equal and 50 keeps 100. The last
    // score itself is stored in each case, even when it is lower than the best.
    const struct
    {
        unsigned best, score, expectedBest;
    } cases[] = {
        {100, 150, 150},
        {100, 100, 100},
        {100, 50, 100},
        {0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.score);
        // The record is wiped for each case, otherwise the best score of the case before would
        // decide the outcome.
        Record() = TLevelData();
        Record().mLevelHighScore = c.best;
        // Another level's best shows that the total is a sum over levels: the first case gives
        // 1000 + 150 = 1150.
        mProgress->mModeInfo[0].mLevels[3].mLevelHighScore = 1000;
        Play(mProgress->mLevelData, c.score);
        mProgress->UpdateLevelData(false);

        const TLevelData& record = Record();
        EXPECT_EQ(record.mUpgCoffee, 2);
        EXPECT_EQ(record.mLevelScore, c.score);
        EXPECT_EQ(record.mLevelHighScore, c.expectedBest);
        EXPECT_EQ(record.mCustomersLostOnQueue, 1);
        EXPECT_EQ(record.mCustomersLostOnTable, 2);
        EXPECT_EQ(record.mCustomersLostOnDriveThrough, 3);
        EXPECT_EQ(record.mCustomersTotal, 20);
        EXPECT_EQ(record.mCustomersServed, 14);
        EXPECT_EQ(record.mBurnCount, 4);
        EXPECT_EQ(mProgress->GetHighScore(), 1000 + c.expectedBest);
        // Saved by the time it returns.
        EXPECT_EQ(Stored("140_levelscore"), std::to_string(c.score));
        EXPECT_EQ(Stored("140_upgcoffee"), "2");
    }
}

// Passing true takes the upgrades and the burn count from the working record but leaves the score
// and guest fields of the stored record alone. The record is given results that differ from those
// in the working record, so a wrong copy in either direction is visible.
TEST_F(ResultsTest, TheShopsSaveKeepsTheResultsStoresTheUpgradesAndClearsTheDishesOfTheDay)
{
    TDataContainer* values = TDataContainer::GetInstance();
    // 9 is a leftover that has to become 0. Starting from 0 would hide a missing clear.
    for (const char* key : {"dd_type_1", "dd_type_2", "dd_count_1", "dd_count_2"})
        values->SetInt(key, 9);
    Record().mLevelScore = 300;
    Record().mLevelHighScore = 400;
    Record().mCustomersTotal = 30;
    Record().mCustomersLostOnTable = 5;
    Play(mProgress->mLevelData, 0);
    mProgress->mLevelData.mUpgKetta = 2;
    mProgress->UpdateLevelData(true);

    EXPECT_EQ(Record().mUpgCoffee, 2);
    EXPECT_EQ(Record().mUpgKetta, 2);
    EXPECT_EQ(Record().mBurnCount, 4) << "the burn count travels with the upgrades";
    EXPECT_EQ(Record().mLevelScore, 300u);
    EXPECT_EQ(Record().mLevelHighScore, 400u);
    EXPECT_EQ(Record().mCustomersTotal, 30);
    EXPECT_EQ(Record().mCustomersLostOnTable, 5);
    // Play put 14 in the working record, while the stored record was never given a value. The 0
    // shows that the served count isn't copied either.
    EXPECT_EQ(Record().mCustomersServed, 0);
    // The fallback of -1 tells a key that was set to 0 from one that is gone.
    for (const char* key : {"dd_type_1", "dd_type_2", "dd_count_1", "dd_count_2"})
        EXPECT_EQ(values->GetInt(key, -1), 0) << key;
    EXPECT_EQ(Stored("140_upgketta"), "2");
}

TEST_F(ResultsTest, AScoreReachingTheExpertGoalMarksIt)
{
    // The goal counts as reached at equality: 499 of 500 fails and 500 passes. The third case
    // shows that the shop's save marks it too. With a goal of 0, a score of 0 already reaches it.
    const struct
    {
        unsigned expert, score;
        bool reset;
        int expected;
    } cases[] = {
        {500, 499, false, 0},
        {500, 500, false, 1},
        {500, 800, true, 1},
        {0, 0, true, 1}, // a level without an expert goal
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.score);
        // The mark is sticky, so it is cleared by hand before each case.
        Record().mExpertCollected = 0;
        mProgress->mLevelExpert = c.expert;
        mProgress->mLevelData.mLevelScore = c.score;
        mProgress->UpdateLevelData(c.reset);
        EXPECT_EQ(Record().mExpertCollected, c.expected);
    }
    // Once collected it stays collected.
    mProgress->mLevelExpert = 500;
    // The last case left the mark at 1, and 10 is far below 500, so only a kept mark can give 1
    // here.
    mProgress->mLevelData.mLevelScore = 10;
    mProgress->UpdateLevelData(false);
    EXPECT_EQ(Record().mExpertCollected, 1);
    EXPECT_EQ(Stored("140_expertcollected"), "1");
}

TEST_F(ResultsTest, TheHighestLevelRisesUnlessForcedAndEveryChangeIsReported)
{
    TModeInfo& story = mProgress->mModeInfo[0];
    TModeInfo& expert = mProgress->mModeInfo[1];
    // Every case starts from story 7 and expert 0. Without force, 5 and 7 change nothing and 8 is
    // taken. With force, 5 lowers the story's level. With both, 3 is written to the two blocks
    // even though it is below 7 and force is off, and one report is made, not two.
    const struct
    {
        unsigned level;
        bool force, both;
        unsigned story, expert;
        Writes reported;
    } cases[] = {
        {5, false, false, 7, 0, {}},
        {7, false, false, 7, 0, {}},
        {8, false, false, 8, 0, {"LatestLevelStory=8"}},
        {5, true, false, 5, 0, {"LatestLevelStory=5"}},
        {3, false, true, 3, 3, {"LatestLevelStory=3"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        story.mHighLevel = 7;
        expert.mHighLevel = 0;
        mProgress->SetHighLevelNum(c.level, c.force, c.both);
        EXPECT_EQ(story.mHighLevel, c.story);
        EXPECT_EQ(expert.mHighLevel, c.expert);
        // Taking the writes also empties the recorder, so the next case starts with none.
        EXPECT_EQ(mState.Take(), c.reported);
    }
}

TEST_F(ResultsTest, TheHighScoreIsLoggedOncePerPlayerAndOnlyWhenItRises)
{
    mProgress->LogHighScore();
    EXPECT_TRUE(Rows().empty()) << "a high score of 0 is not logged";

    Play(mProgress->mLevelData, 700);
    mProgress->UpdateLevelData(false);
    EXPECT_EQ(Rows(), Writes{"Anna:700"});

    // Puts a higher score on the board than the progress itself has. The single row is replaced,
    // not joined by a second one.
    mHiscores.KeepScore(900, true, "");
    // Level 14 still has its best of 700, so the total is 700 + 100 = 800 and the 900 on the board
    // must stay.
    mProgress->mModeInfo[0].mLevels[15].mLevelHighScore = 100; // sum 800, below the row
    mProgress->UpdateLevelData(false);
    EXPECT_EQ(Rows(), Writes{"Anna:900"});

    mProgress->mModeInfo[0].mLevels[15].mLevelHighScore = 300; // sum 1000
    mProgress->UpdateLevelData(false);
    EXPECT_EQ(Rows(), Writes{"Anna:1000"});
}

TEST_F(ResultsTest, TheDishesOfTheDayAreCopiedIntoTheLevelsRecord)
{
    TLevelData& working = mProgress->mLevelData;
    working.mDishDay1Type = 3;
    working.mDishDay2Type = 4;
    working.mDishDay1Count = 5;
    working.mDishDay2Count = 6;
    // Serves as a marker: a call that copied the whole working record would carry the 77 along.
    working.mLevelScore = 77;
    mProgress->UpdateDishDay();
    EXPECT_EQ(Record().mDishDay1Type, 3);
    EXPECT_EQ(Record().mDishDay2Type, 4);
    EXPECT_EQ(Record().mDishDay1Count, 5);
    EXPECT_EQ(Record().mDishDay2Count, 6);
    EXPECT_EQ(Record().mLevelScore, 0u) << "nothing else";
}

} // namespace
