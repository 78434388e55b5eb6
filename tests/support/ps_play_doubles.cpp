/*
 * Defines the TPSLevel members over one static record, which counts the calls and weighs
 * reservations against the portions. TPSLevelDouble resets that record before its level is made
 * and after it is gone, so nothing carries over to the next double.
 */
#include "support/ps_play_doubles.h"

namespace ps_test {

TPSLevelRecord& PSLevelRecord()
{
    static TPSLevelRecord sRecord;
    return sRecord;
}

TPSLevelDouble::TPSLevelDouble()
{
    PSLevelRecord() = TPSLevelRecord();
    mLevel = std::make_unique<TPSLevel>();
}

TPSLevelDouble::~TPSLevelDouble()
{
    mLevel.reset();
    PSLevelRecord() = TPSLevelRecord();
}

} // namespace ps_test

using ps_test::PSLevelRecord;

// The level's dish-of-the-day rules, on the record's portions.

TPSLevel::TPSLevel() : TSingleton(this) {}
TPSLevel::~TPSLevel() = default;

bool TPSLevel::CanChangeOrder() const
{
    ++PSLevelRecord().canChangeCalls;
    // With 2 portions this holds at 0 or 1 reserved, not at 2.
    return PSLevelRecord().reserved < PSLevelRecord().dishOfTheDayPortions;
}

bool TPSLevel::ReserveDishOfTheDay()
{
    ++PSLevelRecord().reserveCalls;
    if (PSLevelRecord().reserved >= PSLevelRecord().dishOfTheDayPortions)
        return false;
    ++PSLevelRecord().reserved;
    return true;
}

void TPSLevel::FreeDishOfTheDay()
{
    ++PSLevelRecord().freeCalls;
    --PSLevelRecord().reserved;
}
