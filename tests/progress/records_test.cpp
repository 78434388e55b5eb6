// The progress records and the singleton's reads: the record copy, wins and expert goals at
// equality, passed worlds, cash, the high score, comics and worlds by script number.
#include <gtest/gtest.h>

#include "progress_fixture.h"

namespace {

using RecordsTest = progress_test::ProgressTest;

// Works on bare records without the progress singleton. Each source field gets a value unlike its
// default, so a field copied by mistake shows up in the target.
TEST(LevelDataTest, AssignmentCopiesUpgradesCountersBurnsAndApprenticePointsOnly)
{
    TLevelData source;
    // The list holds pointers to members, so the loop reaches every upgrade without naming it. The
    // value 2 differs from both defaults in use, 0 and 1.
    for (int TLevelData::*upgrade : TLevelData::kUpgrades)
        source.*upgrade = 2;
    source.mCounters = 2;
    source.mBurnCount = 5;
    source.mApprenticePoints = 40;
    source.mApprenticePointsCollected = 12;
    source.mLevelScore = 100;
    source.mLevelHighScore = 200;
    source.mExpertCollected = 1;
    source.mDishDay1Type = 3;
    source.mDishDay2Type = 4;
    source.mDishDay1Count = 5;
    source.mDishDay2Count = 6;
    source.mCustomersTotal = 7;
    source.mCustomersLostOnTable = 8;
    source.mCustomersLostOnQueue = 9;
    source.mCustomersLostOnDriveThrough = 10;
    source.mCustomersServed = 11;
    source.mApprenticeTime = 3.5f;
    source.mApprenticeActive = true;

    TLevelData target;
    // Both sides are true before the assignment and the target must be false after it: the flag is
    // neither copied nor left alone but cleared.
    target.mApprenticeActive = true;
    target = source;
    for (int TLevelData::*upgrade : TLevelData::kUpgrades)
        EXPECT_EQ(target.*upgrade, 2);
    EXPECT_EQ(target.mCounters, 2);
    EXPECT_EQ(target.mBurnCount, 5);
    EXPECT_EQ(target.mApprenticePoints, 40);
    EXPECT_EQ(target.mApprenticePointsCollected, 12);
    EXPECT_FALSE(target.mApprenticeActive);
    // Fields that are not copied are compared with a new record, so the check holds even if a
    // default changes. The target was new itself, so this shows that they are not copied, not that
    // they are reset.
    const TLevelData fresh;
    EXPECT_EQ(target.mLevelScore, fresh.mLevelScore);
    EXPECT_EQ(target.mLevelHighScore, fresh.mLevelHighScore);
    EXPECT_EQ(target.mExpertCollected, fresh.mExpertCollected);
    // Copying all four would give 3 + 4 + 5 + 6 = 18, and any one of them already makes the sum
    // non-zero.
    EXPECT_EQ(target.mDishDay1Type + target.mDishDay2Type + target.mDishDay1Count + target.mDishDay2Count, 0);
    EXPECT_EQ(target.mCustomersTotal + target.mCustomersLostOnTable + target.mCustomersLostOnQueue +
                  target.mCustomersLostOnDriveThrough + target.mCustomersServed,
              0);
    EXPECT_FLOAT_EQ(target.mApprenticeTime, 0.0f);
}

TEST(LevelDataTest, UpgradeListNamesEveryUpgradeOnce)
{
    TLevelData record;
    int sum = 0;
    // Adding before summing exposes a repeated entry: the second visit finds the field already
    // raised and adds at least 200 instead of 100. With 43 entries, only 43 different fields give
    // 4302.
    for (int TLevelData::*upgrade : TLevelData::kUpgrades)
    {
        record.*upgrade += 100;
        sum += record.*upgrade;
    }
    // 43 upgrade fields; heroine and granny start at 1, the rest at 0.
    EXPECT_EQ(std::size(TLevelData::kUpgrades), 43u);
    EXPECT_EQ(sum, 43 * 100 + 2);
}

TEST_F(RecordsTest, FreshProgressIsLevelOneWorldOneWithNothingEarned)
{
    // The current level starts at 1 but the highest level reached at 0, so a new player has passed
    // nothing.
    EXPECT_EQ(mProgress->GetCurrLevelNum(), 1u);
    EXPECT_EQ(mProgress->mWorld, 1);
    EXPECT_EQ(mProgress->mLevelInWorld, 1);
    // Creating the singleton also fills in the shell link's world, and deleting it below empties
    // the optional again, so nobody reads a world without progress.
    EXPECT_EQ(GetShellLink().currentWorld, 1);
    EXPECT_EQ(mProgress->GetCurrGameMode(), 0);
    EXPECT_EQ(mProgress->GetHighLevelNum(), 0u);
    EXPECT_EQ(mProgress->GetHighScore(), 0u);
    EXPECT_FALSE(mProgress->mNewMedal);
    for (const TModeInfo& mode : mProgress->mModeInfo)
    {
        for (int flag : mode.mWorldShowed)
            EXPECT_EQ(flag, 0);
        for (int flag : mode.mComicsShowed)
            EXPECT_EQ(flag, 0);
        EXPECT_EQ(mode.mCoffeeTutorialShowed + mode.mJukeboxTutorialShowed + mode.mChiliTutorialShowed +
                      mode.mHeaterTutorialShowed + mode.mSkipMiniGame + mode.mTutorialState,
                  0);
    }
    for (int i = 0; i < TUserData::kMedalCount; ++i)
        EXPECT_EQ(mProgress->mMedals[i] + mProgress->mMedalsShown[i], 0);

    TUserData::Delete();
    EXPECT_EQ(TUserData::GetInstance(), nullptr);
    EXPECT_FALSE(GetShellLink().currentWorld.has_value());
}

TEST_F(RecordsTest, WinAndExpertAreReachedAtEquality)
{
    mProgress->mLevelGoal = 500;
    mProgress->mLevelExpert = 800;
    // The rows sit on each side of both limits, 499 and 500, 799 and 800. The last score is above
    // the largest int, so a signed comparison would take it for a negative number and deny the
    // win.
    const struct
    {
        unsigned score;
        unsigned win;
        unsigned expert;
    } kCases[] = {{0, 0, 0}, {499, 0, 0}, {500, 1, 0}, {799, 1, 0}, {800, 1, 1}, {4000000000u, 1, 1}};
    for (const auto& c : kCases)
    {
        mProgress->mLevelData.mLevelScore = c.score;
        EXPECT_EQ(mProgress->GetLevelWin(), c.win) << c.score;
        EXPECT_EQ(mProgress->GetExpertAchieved(), c.expert) << c.score;
    }
}

TEST_F(RecordsTest, WorldIsPassedOnceItsLastLevelIsReached)
{
    // A world's last level is ten times its number: level 29 passes world 2 (20) but not world 3
    // (30), which needs the 30 set below.
    mProgress->Mode().mHighLevel = 29;
    EXPECT_FALSE(mProgress->IsWorldPassed(3));
    EXPECT_TRUE(mProgress->IsWorldPassed(2));
    mProgress->Mode().mHighLevel = 30;
    EXPECT_TRUE(mProgress->IsWorldPassed(3));
    EXPECT_FALSE(mProgress->IsWorldPassed(4));
    EXPECT_FALSE(mProgress->IsWorldPassed(2147483647)) << "no overflow for a script's huge number";
}

TEST_F(RecordsTest, CashSumsTheWorldsEarlierBestScores)
{
    TModeInfo& mode = mProgress->Mode();
    mode.mLevels[10].mLevelHighScore = 1000; // another world
    mode.mLevels[11].mLevelHighScore = 100;
    mode.mLevels[12].mLevelHighScore = 200;
    mode.mLevels[13].mLevelHighScore = 400;
    mode.mLevels[14].mLevelHighScore = 800; // the current level
    // Only levels of the same world below the current one count: at 14 that is 100 + 200 + 400 =
    // 700, and at 15 the 800 joins for 1500. The first level of a world, such as 11 or 21, has
    // nothing before it and gives 0.
    const struct
    {
        unsigned level;
        int cash;
    } kCases[] = {{11, 0}, {12, 100}, {14, 700}, {15, 1500}, {21, 0}, {1, 0}};
    for (const auto& c : kCases)
    {
        mode.mCurrLevel = c.level;
        // The world is a field of its own and does not follow the level, so it is worked out here:
        // level 21 gives 20 / 10 + 1 = 3.
        mProgress->mWorld = int(c.level - 1) / 10 + 1;
        EXPECT_EQ(mProgress->GetCash(), c.cash) << c.level;
    }
    // Sums beyond the int range are capped, not wrapped to a negative amount.
    mode.mLevels[11].mLevelHighScore = 4000000000u;
    // At level 12 only level 11 counts, and its score alone is already more than an int can hold.
    mode.mCurrLevel = 12;
    mProgress->mWorld = 2;
    EXPECT_EQ(mProgress->GetCash(), 2147483647);
}

TEST_F(RecordsTest, HighScoreIsTheSumOfBestScores)
{
    TModeInfo& mode = mProgress->Mode();
    mode.mLevels[0].mLevelHighScore = 5000; // the record before level 1 counts for nothing
    mode.mLevels[1].mLevelHighScore = 10;
    mode.mLevels[50].mLevelHighScore = 32;
    mode.mHighScore = 7;
    // The total is worked out anew from the level records: 10 + 32 = 42, with the old 7 replaced
    // and not added to.
    mProgress->CalcHighScore();
    EXPECT_EQ(mProgress->GetHighScore(), 42u);
}

TEST_F(RecordsTest, ComicAndWorldFlagsOutsideTheirRangesAnswerFalseAndChangeNothing)
{
    const TModeInfo before = mProgress->Mode();
    // Script numbers start at 1, so 0 and 8 lie just outside the seven comics. The smallest int is
    // written as a subtraction because its positive part does not fit an int; taking 1 from it to
    // get an index would overflow.
    for (int number : {0, 8, -1, 1000000, -2147483647 - 1})
    {
        EXPECT_FALSE(mProgress->IsNeedShowComics(number)) << number;
        EXPECT_FALSE(mProgress->IsWorldShowed(number)) << number;
        mProgress->ComicsShowed(number);
    }
    // Worlds end at 5 and comics at 7, so 6 is a valid comic number but must be refused as a
    // world.
    EXPECT_FALSE(mProgress->IsWorldShowed(6));
    for (int comic = 0; comic < TModeInfo::kComicCount; ++comic)
        EXPECT_EQ(mProgress->Mode().mComicsShowed[comic], before.mComicsShowed[comic]);

    EXPECT_TRUE(mProgress->IsNeedShowComics(7));
    mProgress->ComicsShowed(7);
    EXPECT_FALSE(mProgress->IsNeedShowComics(7));
    // Flags are stored from index 0 while numbers count from 1, so entry 0 belongs to comic 1 and,
    // further down, entry 4 to world 5.
    mProgress->Mode().mComicsShowed[0] = 2; // any non-zero flag counts as shown
    EXPECT_FALSE(mProgress->IsNeedShowComics(1));
    mProgress->Mode().mWorldShowed[4] = 1;
    EXPECT_TRUE(mProgress->IsWorldShowed(5));
    mProgress->Mode().mWorldShowed[4] = 2; // only 1 means shown
    EXPECT_FALSE(mProgress->IsWorldShowed(5));
}

TEST_F(RecordsTest, CountsAndTextsComeFromTheWorkingRecord)
{
    TLevelData& working = mProgress->mLevelData;
    working.mCustomersLostOnTable = 2;
    working.mCustomersLostOnQueue = 3;
    working.mCustomersLostOnDriveThrough = 4;
    working.mCustomersServed = 21;
    mProgress->mLevelGoal = 1500;
    mProgress->mLevelExpert = 2100;
    // Guests lost at tables and in the queue are added, 2 + 3 = 5; the 4 lost at the drive-through
    // are kept apart and reported as cars.
    EXPECT_EQ(mProgress->GetCustomersLost(), 5u);
    EXPECT_EQ(mProgress->GetCustomersLostStr(), "5");
    EXPECT_EQ(mProgress->GetCarsLostStr(), "4");
    EXPECT_EQ(mProgress->GetCustomersServedStr(), "21");
    EXPECT_EQ(mProgress->GetLevelGoalStr(), "1500");
    EXPECT_EQ(mProgress->GetLevelExpertStr(), "2100");
    EXPECT_EQ(mProgress->GetCurrLevelNumStr(), "1");
    // The world number makes no difference, not even 0 or 99: the answer is the address of the
    // working record itself, so changes made through it reach the level being played.
    for (unsigned world : {0u, 1u, 5u, 99u})
        EXPECT_EQ(mProgress->GetHighLevelDataForWorld(world), &working);
}

} // namespace
