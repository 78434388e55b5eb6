// The recording stand-in for the pirate-ship level that the simulation tests link instead of the
// play library: the dish-of-the-day operations count portions in one record.
//
//   ps_test::TPSLevelDouble level;               // TPSLevel::m_this set, fresh record
//   level.Record().dishOfTheDayPortions = 2;
//   ... EXPECT_EQ(1, level.Record().reserved);
#pragma once

#include <memory>

#include "pirateship/play/level.h"

namespace ps_test {

struct TPSLevelRecord
{
    // Portions of the dish of the day the level holds; 0: no dish of the day.
    int dishOfTheDayPortions = 0;
    int reserved = 0;
    int reserveCalls = 0;
    int freeCalls = 0;
    int canChangeCalls = 0;
};

// The record of the running test.
TPSLevelRecord& PSLevelRecord();

// For its life: a fresh record and a level instance. Without one the simulation sees no level,
// as in the shop's room preview.
class TPSLevelDouble
{
public:
    TPSLevelDouble();
    ~TPSLevelDouble();
    TPSLevelDouble(const TPSLevelDouble&) = delete;
    TPSLevelDouble& operator=(const TPSLevelDouble&) = delete;

    TPSLevelRecord& Record() { return PSLevelRecord(); }

private:
    std::unique_ptr<TPSLevel> mLevel;
};

} // namespace ps_test
