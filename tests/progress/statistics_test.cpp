// Level statistics: counting by mood, combos by slot, length and colour, clearing, and the
// order of the dumped totals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/statistics.h"
#include "progress_fixture.h"

namespace {

// Guests, combos and uses are fed into the TStatistics singleton, and the result is read either
// from its counters or from the dump it writes to the recorded shell link. Dump turns these writes
// back into numbers, where the position is the only thing that tells one value from another.
// TearDown deletes the singleton, and each test's new fixture fetches a fresh one that starts at
// zero.
class StatisticsTest : public ::testing::Test
{
protected:
    void TearDown() override { TStatistics::Delete(); }

    // The values of the dump, as numbers.
    std::vector<int> Dump()
    {
        // Drops earlier writes, so that just the dump's own are parsed.
        mState.Take();
        mStats->DumpData();
        std::vector<int> values;
        for (const std::string& write : mState.Take())
        {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(write.rfind("add-value=", 0), 0u) << write;
            values.push_back(std::stoi(write.substr(write.find('=') + 1)));
        }
        // A fatal assertion needs a void function, so a wrong count is only noted here and the
        // caller still gets the values.
        EXPECT_EQ(values.size(), 19u);
        return values;
    }

    progress_test::TRecordedGameState mState;
    TStatistics* mStats = TStatistics::GetInstance();
};

TEST_F(StatisticsTest, GuestLostAtATableShowsInValuesOneSevenAndNine)
{
    mStats->CustomerLeft(false, 0);
    const std::vector<int> values = Dump();
    // i counts from 0, so indexes 0, 6 and 8 are values 1, 7 and 9.
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], i == 0 || i == 6 || i == 8 ? 1 : 0) << "value " << i + 1;
}

TEST_F(StatisticsTest, MoodsCountByBand)
{
    // At mood 0 the guest is lost, and the first argument decides where. At other moods it makes
    // no difference. Moods outside 0..10, here 11 and -1, fall into the lowest band.
    const struct
    {
        bool fromLine;
        int mood;
        int TStatistics::*counter;
    } kCases[] = {
        {true, 0, &TStatistics::mLostInLine},     {false, 0, &TStatistics::mLostAtTable},
        {false, 1, &TStatistics::mLeftMood1to2},  {true, 2, &TStatistics::mLeftMood1to2},
        {false, 11, &TStatistics::mLeftMood1to2}, {false, -1, &TStatistics::mLeftMood1to2},
        {false, 3, &TStatistics::mLeftMood3to4},  {false, 4, &TStatistics::mLeftMood3to4},
        {false, 5, &TStatistics::mLeftMood5to6},  {false, 6, &TStatistics::mLeftMood5to6},
        {false, 7, &TStatistics::mLeftMood7to8},  {false, 8, &TStatistics::mLeftMood7to8},
        {false, 9, &TStatistics::mLeftMood9to10}, {true, 10, &TStatistics::mLeftMood9to10},
    };
    for (const auto& c : kCases)
    {
        // Deleting leaves mStats dangling, so it is fetched again at once.
        TStatistics::Delete();
        mStats = TStatistics::GetInstance();
        mStats->CustomerLeft(c.fromLine, c.mood);
        EXPECT_EQ(mStats->mCustomersLeft, 1) << c.mood;
        EXPECT_EQ(mStats->*c.counter, 1) << c.mood;
        // The seven counters add up to 1, so nothing but the expected one was raised.
        EXPECT_EQ(mStats->mLostInLine + mStats->mLostAtTable + mStats->mLeftMood1to2 + mStats->mLeftMood3to4 +
                      mStats->mLeftMood5to6 + mStats->mLeftMood7to8 + mStats->mLeftMood9to10,
                  1)
            << c.mood;
    }
}

TEST_F(StatisticsTest, CombosSumBySlotAndColour)
{
    mStats->ComboPay(0);
    mStats->ComboDeliver(0);
    mStats->ComboClear(1);
    mStats->ComboPay(2);
    mStats->ComboDeliver(3);
    mStats->ComboClear(4);
    mStats->ComboColor(1, 0);
    mStats->ComboColor(5, 0);
    mStats->ComboColor(2, 1);
    mStats->ComboColor(3, 2);
    mStats->ComboColor(4, 3);
    mStats->ComboColor(5, 4);
    mStats->SetDishDayFromStart(6);
    mStats->DishDayUsed();
    const std::vector<int> values = Dump();
    // Values 10 to 19. The two groups of four each add up to the six calls made, and five slots or
    // five colours fit into four values because two of them share one. The dish of the day's 6 and
    // its single use come last.
    EXPECT_EQ(std::vector<int>(values.begin() + 9, values.end()), (std::vector<int>{2, 1, 1, 2, 2, 1, 1, 2, 6, 1}));
}

TEST_F(StatisticsTest, CombosOutsideTheTablesChangeNothing)
{
    // The lowest int is written as a subtraction because 2147483648 doesn't fit an int literal.
    for (int slot : {-1, 5, 1000000, -2147483647 - 1})
    {
        mStats->ComboPay(slot);
        mStats->ComboDeliver(slot);
        mStats->ComboClear(slot);
    }
    // Lengths run from 1 to 5 and colours from 0 to 4. Both need a check of their own: {3, 5}
    // would give index (3 - 1) * 5 + 5 = 15, which is inside the table but belongs to {4, 0}.
    const int kColours[][2] = {{3, 5}, {0, 0}, {6, 0}, {1, -1}, {-1000000, 2}, {2, 1000000}};
    for (const auto& colour : kColours)
        mStats->ComboColor(colour[0], colour[1]);
    // A write beside a table could land in a neighbouring field, so the level number is checked
    // along with the dump.
    EXPECT_EQ(mStats->mLevelNumber, 0);
    for (int value : Dump())
        EXPECT_EQ(value, 0);
}

TEST_F(StatisticsTest, ClearingKeepsTheLevelNumber)
{
    mStats->SetLevelNumber(17);
    mStats->CustomerLeft(true, 5);
    mStats->ComboColor(2, 2);
    mStats->FoodWarmerUsed();
    mStats->CelebAppeared();
    mStats->PowerupAppeared();
    mStats->ApprenticeUsed();
    mStats->ClearData();
    EXPECT_EQ(mStats->mLevelNumber, 17);
    // ComboColor(2, 2) counts at index (2 - 1) * 5 + 2 = 7. Counters don't go below zero, so a sum
    // of 0 means that each of them was cleared.
    EXPECT_EQ(mStats->mCustomersLeft + mStats->mLeftMood5to6 + mStats->mComboColor[7] + mStats->mFoodWarmerUsed +
                  mStats->mCelebAppeared + mStats->mPowerupAppeared + mStats->mApprenticeUsed,
              0);
}

} // namespace
