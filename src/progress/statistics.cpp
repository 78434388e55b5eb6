/*
 * Collects combo and departure counts in one shared object, created on first use, and passes their
 * sums to the game state. TScoreKeeper feeds the combos as it scores. DumpData leaves the counters
 * as they are, so they run on until ClearData or Delete.
 */
#include "progress/statistics.h"

#include "ox/gamestate.h"

TStatistics* TStatistics::gST = nullptr;

TStatistics* TStatistics::GetInstance()
{
    if (!gST)
        gST = new TStatistics();
    return gST;
}

void TStatistics::Delete()
{
    delete gST;
    gST = nullptr;
}

void TStatistics::ClearData()
{
    // The assignment below resets the whole object, so these two values are set aside and put
    // back.
    const int level = mLevelNumber;
    const bool recorded = mTryRecorded;
    *this = TStatistics();
    mLevelNumber = level;
    mTryRecorded = recorded;
}

void TStatistics::Count(int (&counters)[kComboSlots], int slot)
{
    if (slot >= 0 && slot < kComboSlots)
        ++counters[slot];
}

void TStatistics::ComboColor(int length, int color)
{
    if (length < 1 || length > kComboLengths || color < 0 || color >= kComboColors)
        return;
    // AddColor passes the colour first and its matches less one second: colour 2 with 3 matches
    // counts in row 1, column 2.
    ++mComboColor[kComboColors * (length - 1) + color];
}

void TStatistics::CustomerLeft(bool fromLine, int mood)
{
    ++mCustomersLeft;
    // Only mood 0 counts as lost, split by where the guest was; a mood that fits no pair falls
    // into the last group.
    if (mood == 0)
        ++(fromLine ? mLostInLine : mLostAtTable);
    else if (mood == 9 || mood == 10)
        ++mLeftMood9to10;
    else if (mood == 7 || mood == 8)
        ++mLeftMood7to8;
    else if (mood == 5 || mood == 6)
        ++mLeftMood5to6;
    else if (mood == 3 || mood == 4)
        ++mLeftMood3to4;
    else
        ++mLeftMood1to2;
}

int TStatistics::ColorTotal(int color) const
{
    // Adds one column over all rows, so with AddColor's arguments it joins all colours for one
    // match count.
    int total = 0;
    for (int length = 0; length < kComboLengths; ++length)
        total += mComboColor[kComboColors * length + color];
    return total;
}

void TStatistics::DumpData() const
{
    VT51::TGameState* state = VT51::TGameState::GetInstance();
    if (!state)
        return;
    const auto comboSlot = [this](int slot) { return mComboPay[slot] + mComboDeliver[slot] + mComboClear[slot]; };
    const int values[] = {
        mCustomersLeft,
        mLeftMood9to10,
        mLeftMood7to8,
        mLeftMood5to6,
        mLeftMood3to4,
        mLeftMood1to2,
        mLostAtTable + mLostInLine,
        mLostInLine,
        mLostAtTable,
        comboSlot(0),
        comboSlot(1),
        comboSlot(2),
        comboSlot(3) + comboSlot(4),
        ColorTotal(0),
        ColorTotal(1),
        ColorTotal(2),
        ColorTotal(3) + ColorTotal(4),
        mDishDayFromStart,
        mDishDayUsed,
    };
    // The values go out one by one under the same name, so only their order tells them apart.
    for (int value : values)
        state->SetState("add-value", value);
}
