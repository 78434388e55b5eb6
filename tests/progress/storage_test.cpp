// The story progress in the preferences database: the round trip through a new process, the key
// names, what a save writes, damaged values and profile switches.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "ox/prefsdb.h"
#include "progress_fixture.h"
#include "support/debug_capture.h"

using VT51::str;
using VT51::TPrefsDB;

namespace {

// Progress is written through one database object and checked in two ways: by loading it into a
// TUserData, or by reading single keys with a separate database. Open replaces the current pair of
// database and progress, and Close takes it down in the order their pointers demand. Save writes
// the story block with the record of its current level only, so the tests select a level before
// they fill and save it. Load refills the progress from the selected profile, and the tests plant
// old values beforehand to see that none survive.
class StorageTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mFolder.Made()); }
    void TearDown() override
    {
        Close();
        TStatistics::Delete();
        GetShellLink() = TShellLink();
    }

    // A writable database with the profile selected (-1: none) and a progress over it.
    TUserData* Open(int profile)
    {
        // Ends the previous pair first, so that there is never a progress left over a closed
        // database.
        Close();
        mPrefs = std::make_unique<TPrefsDB>(true);
        mPrefs->SetCurrentUser(profile);
        return TUserData::Create(mPrefs.get(), nullptr);
    }
    void Close()
    {
        // The progress keeps the raw pointer to the database, so it has to go first. Calling this
        // with nothing open must work too, as the first Open and some TearDowns do.
        TUserData::Delete();
        mPrefs.reset();
    }
    // What the file holds for the profile, read by a database of its own.
    std::string Stored(const char* key, int profile = 0)
    {
        // Reads the file and not mPrefs, so a value shows up only once it has been committed.
        TPrefsDB reader(false);
        return reader.GetStr(key, "absent", profile).get_utf8();
    }

    // Declared before the database, so the folder is removed only after the database is closed.
    progress_test::TProfileFolder mFolder;
    std::unique_ptr<TPrefsDB> mPrefs;
};

// Gives every stored field of a record a value of its own, within its range.
void FillRecord(TLevelData& record, int seed)
{
    // Neighbouring upgrades alternate between 0 and 1: seed 20 gives 0, 1, 0 and so on. Both
    // values are within the range of every upgrade, so Load doesn't replace them by a default.
    int upgrade = 0;
    for (int TLevelData::*field : TLevelData::kUpgrades)
        record.*field = (seed + upgrade++) % 2;
    // Set after the loop so that the loop can't overwrite it. 3 is the highest value accepted
    // here, as 2 is for the counters.
    record.mUpgKetta = 3;
    record.mCounters = 2;
    // From here the numbers rise by one from field to field, so two keys mixed up in saving or
    // loading give unequal records.
    record.mCustomersLostOnQueue = seed + 1;
    record.mCustomersLostOnTable = seed + 2;
    record.mCustomersLostOnDriveThrough = seed + 3;
    record.mCustomersTotal = seed + 4;
    record.mBurnCount = seed + 5;
    record.mLevelScore = unsigned(seed + 6);
    record.mLevelHighScore = unsigned(seed + 7);
    record.mExpertCollected = 1;
    record.mDishDay1Type = seed + 8;
    record.mDishDay2Type = seed + 9;
    record.mDishDay1Count = seed + 10;
    record.mDishDay2Count = seed + 11;
}

// Compares what the file can bring back and not whole records: mCustomersServed is neither filled
// by FillRecord nor compared here.
void ExpectStoredFieldsEqual(const TLevelData& expected, const TLevelData& actual)
{
    for (int TLevelData::*field : TLevelData::kUpgrades)
    {
        if (field == &TLevelData::mUpgPhone)
            continue; // never stored
        EXPECT_EQ(expected.*field, actual.*field);
    }
    EXPECT_EQ(expected.mCounters, actual.mCounters);
    EXPECT_EQ(expected.mCustomersLostOnQueue, actual.mCustomersLostOnQueue);
    EXPECT_EQ(expected.mCustomersLostOnTable, actual.mCustomersLostOnTable);
    EXPECT_EQ(expected.mCustomersLostOnDriveThrough, actual.mCustomersLostOnDriveThrough);
    EXPECT_EQ(expected.mCustomersTotal, actual.mCustomersTotal);
    EXPECT_EQ(expected.mBurnCount, actual.mBurnCount);
    EXPECT_EQ(expected.mLevelScore, actual.mLevelScore);
    EXPECT_EQ(expected.mLevelHighScore, actual.mLevelHighScore);
    EXPECT_EQ(expected.mExpertCollected, actual.mExpertCollected);
    EXPECT_EQ(expected.mDishDay1Type, actual.mDishDay1Type);
    EXPECT_EQ(expected.mDishDay2Type, actual.mDishDay2Type);
    EXPECT_EQ(expected.mDishDay1Count, actual.mDishDay1Count);
    EXPECT_EQ(expected.mDishDay2Count, actual.mDishDay2Count);
}

// The progress a child process plays and saves.
void PlayAndSave(TUserData& progress)
{
    // The level is selected before its record is filled. Save writes the current level's record,
    // and selecting a level may itself change that record.
    progress.SetCurrLevelNum(7);
    progress.SetHighLevelNum(7);
    TModeInfo& story = progress.mModeInfo[0];
    FillRecord(story.mLevels[7], 20);
    // The arrays count from 0 and the questions from 1: index 0 is world 1, index 3 is world 4,
    // and comics index 6 is comics 7.
    story.mWorldShowed[0] = 1;
    story.mWorldShowed[3] = 1;
    story.mComicsShowed[6] = 1;
    story.mCoffeeTutorialShowed = 1;
    story.mHeaterTutorialShowed = 1;
    story.mSkipMiniGame = 1;
    progress.mMedals[34] = 1;
    progress.mMedalsShown[0] = 1;
    progress.Save();
}

TEST_F(StorageTest, ProgressSavedByOneProcessLoadsEqualInTheNext)
{
    // The child saves and ends without any clean-up of its own; the parent has nothing open.
    const pid_t child = fork();
    // A failed fork answers -1 and must end the test here, before the wait.
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        auto prefs = std::make_unique<TPrefsDB>(true);
        prefs->SetCurrentUser(0);
        PlayAndSave(*TUserData::Create(prefs.get(), nullptr));
        // Leaves without destructors or exit handlers, so the data must have reached the file in
        // Save itself. It also keeps the child from running on into the parent's checks and the
        // remaining tests.
        _exit(0);
    }
    int status = 0;
    // Opening the database only after the child has ended rules out reading a save still under
    // way.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The same seed rebuilds the record that the child saved, as nothing but the file passes
    // between the two processes.
    TLevelData played;
    FillRecord(played, 20);
    TUserData* progress = Open(0);
    progress->Load();
    EXPECT_EQ(progress->GetCurrLevelNum(), 7u);
    EXPECT_EQ(progress->GetHighLevelNum(), 7u);
    const TModeInfo& story = progress->mModeInfo[0];
    ExpectStoredFieldsEqual(played, story.mLevels[7]);
    // Level 7 is the only level with a best score, so the total equals it: 20 + 7 = 27.
    EXPECT_EQ(progress->GetHighScore(), played.mLevelHighScore);
    EXPECT_TRUE(progress->IsWorldShowed(1));
    EXPECT_FALSE(progress->IsWorldShowed(2));
    EXPECT_TRUE(progress->IsWorldShowed(4));
    EXPECT_FALSE(progress->IsNeedShowComics(7));
    EXPECT_TRUE(progress->IsNeedShowComics(1));
    EXPECT_EQ(story.mCoffeeTutorialShowed, 1);
    EXPECT_EQ(story.mJukeboxTutorialShowed, 0);
    EXPECT_EQ(story.mHeaterTutorialShowed, 1);
    EXPECT_EQ(story.mSkipMiniGame, 1);
    EXPECT_EQ(progress->mMedals[34], 1);
    EXPECT_EQ(progress->mMedals[0], 0);
    EXPECT_EQ(progress->mMedalsShown[0], 1);
    // The working record is the loaded level's.
    EXPECT_EQ(progress->mLevelData.mUpgKetta, 3);
    EXPECT_EQ(progress->mLevelData.mLevelHighScore, played.mLevelHighScore);
}

TEST_F(StorageTest, KeysStartWithTheLevelNumberAndOnlyTheCurrentRecordIsWritten)
{
    TUserData* progress = Open(0);
    TModeInfo& story = progress->mModeInfo[0];
    // The first save belongs to level 1 and the second to level 10. The values of level 1 are
    // still in the file afterwards, so a save adds to earlier records and doesn't replace them.
    progress->SetCurrLevelNum(1);
    story.mLevels[1].mUpgKetta = 2;
    story.mLevels[3].mLevelScore = 33; // not current: stays out of the file
    progress->Save();
    progress->SetCurrLevelNum(10);
    story.mLevels[10].mLevelScore = 1234;
    progress->Save();

    // A level's key starts with its number followed by 0: level 1 gives 10_ and level 10 gives
    // 100_. The absent 1_upgketta guards against a key without that 0, and 30_levelscore against
    // saving a level that isn't current. Flags that were never set are still written, as 0.
    const struct
    {
        const char* key;
        const char* value;
    } cases[] = {
        {"10_upgketta", "2"},        {"100_levelscore", "1234"}, {"0_curlevel", "10"},
        {"0_world5", "0"},           {"0_comics7", "0"},         {"medal35", "0"},
        {"medal_s_1", "0"},          {"0_skipminigame", "0"},    {"1_upgketta", "absent"},
        {"30_levelscore", "absent"}, {"100_upgphone", "absent"}, {"1_curlevel", "absent"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stored(c.key), c.value) << c.key;
}

TEST_F(StorageTest, ExpertModeSavesTheStoryBlockAndLoadReturnsToStory)
{
    TUserData* progress = Open(0);
    progress->SetCurrLevelNum(12);
    progress->mModeInfo[0].mLevels[12].mLevelScore = 120;
    // The two fields are set together because mModeIndex selects the block and mGameMode is what
    // GetCurrGameMode answers. From here on, selecting a level moves the expert block.
    progress->mGameMode = progress->mModeIndex = 1;
    progress->SetCurrLevelNum(25);
    progress->mModeInfo[1].mLevels[25].mLevelScore = 250;
    progress->mModeInfo[1].mHighLevel = 30;
    progress->Save();
    // The story's own level 12 is stored and not the expert's 25, and likewise a highest level of
    // 0 and not 30.
    EXPECT_EQ(Stored("0_curlevel"), "12");
    EXPECT_EQ(Stored("120_levelscore"), "120");
    EXPECT_EQ(Stored("250_levelscore"), "absent");
    EXPECT_EQ(Stored("0_highlevel"), "0");

    progress->Load();
    EXPECT_EQ(progress->GetCurrGameMode(), 0);
    EXPECT_EQ(progress->mModeIndex, 0);
    EXPECT_EQ(progress->GetCurrLevelNum(), 12u);
    // The expert block stays in memory.
    EXPECT_EQ(progress->mModeInfo[1].mLevels[25].mLevelScore, 250u);
}

TEST_F(StorageTest, AnotherProfileStartsAnExpertBlockOfItsOwn)
{
    TUserData* progress = Open(0);
    // Naming both profiles makes them exist, so that the switch below leads to a real one.
    mPrefs->SetStr("name", "Ann", 0);
    mPrefs->SetStr("name", "Bob", 1);
    progress->Load();
    // The reference is used across all the loads, as Load refills the block in place.
    TModeInfo& expert = progress->mModeInfo[1];
    expert.mCurrLevel = 25;
    expert.mHighLevel = 30;
    expert.mWorldShowed[2] = 1;
    expert.mLevels[25].mLevelHighScore = 2500;
    expert.mLevels[3].mUpgKetta = 3;

    // Back from a level to the menu: the same profile keeps its expert play.
    progress->Load();
    EXPECT_EQ(expert.mCurrLevel, 25u);
    EXPECT_EQ(expert.mLevels[25].mLevelHighScore, 2500u);

    // Only the change of profile followed by a Load clears the expert block. The Load before it,
    // with the same profile, kept everything.
    mPrefs->SetCurrentUser(1);
    progress->Load();
    EXPECT_EQ(expert.mCurrLevel, 1u);
    EXPECT_EQ(expert.mHighLevel, 0u);
    EXPECT_EQ(expert.mWorldShowed[2], 0);
    EXPECT_EQ(expert.mLevels[25].mLevelHighScore, 0u);
    // A fresh record starts this upgrade at 1, not at 0.
    EXPECT_EQ(expert.mLevels[3].mUpgKetta, 1);
    // The expert total handed to the leaderboard holds none of Ann's scores.
    progress->mGameMode = progress->mModeIndex = 1;
    // The total is computed anew for the mode just selected. Without this call the check would
    // read a total from before the switch of mode.
    progress->CalcHighScore();
    EXPECT_EQ(progress->GetHighScore(), 0u);
}

TEST_F(StorageTest, DamagedValuesGiveTheFieldsDefault)
{
    TUserData* progress = Open(0);
    // A value outside its field's range gives the default: 4 is above 3 and becomes 1, and -1
    // becomes 0. Values at the edge, such as 3 and 2, are kept. The burn count has no range, so -4
    // passes through. For the expert goal any value other than 0 counts as collected, so both 7
    // and -1 become 1.
    const struct
    {
        const char* key;
        int stored;
        int TLevelData::*field;
        unsigned level;
        int expected;
    } cases[] = {
        {"50_upgketta", 4, &TLevelData::mUpgKetta, 5, 1},
        {"60_upgketta", 3, &TLevelData::mUpgKetta, 6, 3},
        {"20_upgcoffee", -1, &TLevelData::mUpgCoffee, 2, 0},
        {"30_upgcoffee", 2, &TLevelData::mUpgCoffee, 3, 2},
        {"40_counters", 3, &TLevelData::mCounters, 4, 1},
        {"80_upgdonut", 2, &TLevelData::mUpgDonut, 8, 0},
        {"90_burncount", -4, &TLevelData::mBurnCount, 9, -4},
        {"70_expertcollected", 7, &TLevelData::mExpertCollected, 7, 1},
        {"170_expertcollected", -1, &TLevelData::mExpertCollected, 17, 1},
    };
    for (const auto& c : cases)
        mPrefs->SetInt(c.key, c.stored, 0);
    // Values the previous load left must not survive the damaged ones.
    for (const auto& c : cases)
        progress->mModeInfo[0].mLevels[c.level].*c.field = 2;

    // Created before Load so that it catches the lines printed there. Each damaged key is named
    // with its value, while an accepted one leaves no line.
    VT51::Testing::TDebugCapture debug;
    progress->Load();
    for (const auto& c : cases)
        EXPECT_EQ(progress->mModeInfo[0].mLevels[c.level].*c.field, c.expected) << c.key;
    EXPECT_TRUE(debug.Contains("50_upgketta is 4, outside 0..3")) << debug.Text();
    EXPECT_TRUE(debug.Contains("20_upgcoffee is -1")) << debug.Text();
    EXPECT_FALSE(debug.Contains("60_upgketta")) << debug.Text();

    // The collected expert goal is written back as collected.
    progress->SetCurrLevelNum(7);
    progress->Save();
    EXPECT_EQ(Stored("70_expertcollected"), "1");
}

TEST_F(StorageTest, AProfileWithADamagedValueDoesNotInheritThePreviousProfiles)
{
    TUserData* progress = Open(0);
    mPrefs->SetInt("50_upgketta", 3, 0);
    // The last argument is the profile: the same key holds a valid 3 for profile 0 and a damaged 9
    // for profile 1. If Load merely skipped the damaged value, the 3 would stay in memory and pass
    // to the second profile.
    mPrefs->SetInt("50_upgketta", 9, 1);
    progress->Load();
    ASSERT_EQ(progress->mModeInfo[0].mLevels[5].mUpgKetta, 3);

    mPrefs->SetCurrentUser(1);
    progress->Load();
    EXPECT_EQ(progress->mModeInfo[0].mLevels[5].mUpgKetta, 1);
}

TEST_F(StorageTest, WithoutAProfileSaveOnlyCommitsWithALineAndLoadGivesAFreshStart)
{
    TUserData* progress = Open(-1);
    progress->SetCurrLevelNum(23);
    progress->mModeInfo[0].mLevels[23].mLevelScore = 99;
    progress->mMedals[0] = 1;
    // A global value belongs to no profile and is still uncommitted here. Finding it through a
    // separate reader after Save proves that the commit took place.
    mPrefs->SetInt("pending", 5, TPrefsDB::kGlobal);
    VT51::Testing::TDebugCapture debug;
    progress->Save();
    EXPECT_TRUE(debug.Contains("Saved progress: no profile is selected; the progress is not saved")) << debug.Text();
    EXPECT_EQ(Stored("pending", TPrefsDB::kGlobal), "5") << "the save commits";
    // Progress saved without a profile must not end up among the global values, where every
    // profile would share it.
    EXPECT_EQ(Stored("0_curlevel", TPrefsDB::kGlobal), "absent");
    EXPECT_EQ(Stored("medal1", TPrefsDB::kGlobal), "absent");
    EXPECT_EQ(mPrefs->GetNumUsers(), 0) << "no profile is made";

    // With no profile to read, Load resets the progress instead of keeping what was played: level
    // 1, no scores and no medals.
    progress->Load();
    EXPECT_EQ(progress->GetCurrLevelNum(), 1u);
    EXPECT_EQ(progress->mModeInfo[0].mLevels[23].mLevelScore, 0u);
    EXPECT_EQ(progress->mMedals[0], 0);
    EXPECT_EQ(progress->GetHighScore(), 0u);
}

TEST_F(StorageTest, LoadSumsTheHighScoreAndSelectsTheStoredLevels)
{
    TUserData* progress = Open(0);
    // The total is the sum of the stored best scores, 500 + 700 = 1200, and isn't read from a key
    // of its own.
    mPrefs->SetInt("120_levelhighscore", 500, 0);
    mPrefs->SetInt("130_levelhighscore", 700, 0);
    mPrefs->SetInt("0_curlevel", 13, 0);
    mPrefs->SetInt("0_highlevel", 4, 0); // lower than the current level: stored as is
    // An old value that is higher than the stored 4. Load has to replace it even though this
    // lowers the highest level.
    progress->mModeInfo[0].mHighLevel = 40;
    progress->Load();
    EXPECT_EQ(progress->GetHighScore(), 1200u);
    EXPECT_EQ(progress->GetCurrLevelNum(), 13u);
    // Worlds hold ten levels each, so level 13 lies in world 2.
    EXPECT_EQ(progress->mWorld, 2);
    EXPECT_EQ(progress->GetHighLevelNum(), 4u);
    EXPECT_EQ(progress->GetCash(), 500);

    mPrefs->SetInt("0_curlevel", 77, 0); // out of 1..50: the level stays
    progress->Load();
    EXPECT_EQ(progress->GetCurrLevelNum(), 13u);
}

TEST_F(StorageTest, WithoutADatabaseNothingHappensButADebugLine)
{
    TUserData* progress = TUserData::Create(nullptr, nullptr);
    // The medal must survive the Load. Without a database nothing is reset, unlike the case of a
    // database with no profile selected, where Load clears it.
    progress->mMedals[3] = 1;
    VT51::Testing::TDebugCapture debug;
    progress->Save();
    progress->Load();
    EXPECT_EQ(progress->mMedals[3], 1);
    EXPECT_TRUE(debug.Contains("no preferences database")) << debug.Text();
}

} // namespace
