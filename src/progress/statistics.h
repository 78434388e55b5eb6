// TStatistics: what happened in one restaurant level, counted by the score systems, guests,
// cars and kitchen objects and written into the level-complete metrics record at its end.
#pragma once

class TStatistics
{
public:
    static constexpr int kComboSlots = 5;
    static constexpr int kComboLengths = 5;
    static constexpr int kComboColors = 5;

    // Made on first use.
    static TStatistics* GetInstance();
    static void Delete();

    virtual ~TStatistics() = default;

    // Every counter back to 0; the level number and whether the try was recorded stay.
    void ClearData();
    // A try of the level begins: its level-complete record is yet to be written.
    void SetLevelNumber(int level)
    {
        mLevelNumber = level;
        mTryRecorded = false;
    }
    // The try's level-complete record was written: a later leaving of the same try (the failed
    // panel's Try again or Main menu) must not write it again.
    void MarkTryRecorded() { mTryRecorded = true; }
    bool IsTryRecorded() const { return mTryRecorded; }
    void SetDishDayFromStart(int value) { mDishDayFromStart = value; }
    // Combo slots 0..4 (chain length minus 2); others are ignored.
    void ComboDeliver(int slot) { Count(mComboDeliver, slot); }
    void ComboPay(int slot) { Count(mComboPay, slot); }
    void ComboClear(int slot) { Count(mComboClear, slot); }
    // Lengths 1..5 and colours 0..4; others are ignored.
    void ComboColor(int length, int color);
    // Mood 0 is a lost guest (in line or at a table); the rest count by mood band, anything
    // outside 3..10 as 1 to 2.
    void CustomerLeft(bool fromLine, int mood);
    void FoodWarmerUsed() { ++mFoodWarmerUsed; }
    void CelebAppeared() { ++mCelebAppeared; }
    void PowerupAppeared() { ++mPowerupAppeared; }
    void ApprenticeUsed() { ++mApprenticeUsed; }
    void DishDayUsed() { ++mDishDayUsed; }
    // Writes the 19 totals as "add-value" game-state values.
    void DumpData() const;

    int mComboDeliver[kComboSlots] = {};
    int mComboPay[kComboSlots] = {};
    int mComboClear[kComboSlots] = {};
    int mComboColor[kComboLengths * kComboColors] = {};
    int mLevelNumber = 0;
    bool mTryRecorded = false;
    int mCustomersLeft = 0;
    int mLostInLine = 0;
    int mLostAtTable = 0;
    int mLeftMood1to2 = 0;
    int mLeftMood3to4 = 0;
    int mLeftMood5to6 = 0;
    int mLeftMood7to8 = 0;
    int mLeftMood9to10 = 0;
    int mFoodWarmerUsed = 0;
    int mCelebAppeared = 0;
    int mPowerupAppeared = 0;
    int mApprenticeUsed = 0;
    int mDishDayFromStart = 0;
    int mDishDayUsed = 0;

private:
    static void Count(int (&counters)[kComboSlots], int slot);
    int ColorTotal(int color) const;

    static TStatistics* gST;
};
