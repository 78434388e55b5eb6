// The level packs' walk-ins as the waiting line brings them: one after another in "abs_time"
// order, whatever their line, each its "time" after the one before it. A "time" counted within its
// own line brings the guest later than its "abs_time" says, after closing perhaps, while its worth
// still counts in the goal.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ox/xml.h"
#include "toolkit/guestschedule.h"

namespace VT51::Testing {

inline void ExpectEachWalkInComesItsTimeAfterTheOneBefore(const TiXmlElement* level, const std::string& where)
{
    float before = 0.0f;
    for (const TGuestEntry& entry : ReadGuestSchedule(level).walkIns)
    {
        EXPECT_NEAR(entry.absTime - before, entry.time, 0.15f)
            << where << "the guest due at " << entry.absTime << " comes " << entry.time << " s after the one at "
            << before;
        before = entry.absTime;
    }
}

} // namespace VT51::Testing
