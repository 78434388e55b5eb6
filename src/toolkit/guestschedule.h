// The guest lines of a level element, as every restaurant world writes them: children "line1" to
// "line7", each a run of "customer1", "customer2", ... entries (a line ends at its first missing
// entry, at most 100 are read). Lines 1 to 6 are the walk-in guests, line 7 the drive-up cars.
// The numbers are kept as the file writes them; each world converts types and orders by its own
// tables.
//
//   TGuestSchedule schedule = ReadGuestSchedule(progress->mLevelElement);
//   for (const TGuestEntry& entry : schedule.walkIns) ...   // earliest "abs_time" first
#pragma once

#include <vector>

namespace VT51 {
class TiXmlElement;
}

// One "customer" entry; a missing attribute reads as 0.
struct TGuestEntry
{
    int type = 0;
    int color = 0;
    int count = 0;
    int orders[5] = {};
    float time = 0.0f;
    float absTime = 0.0f;
    int bonus = 0;
};

struct TGuestSchedule
{
    // The coloured entries of lines 1 to 6 by "abs_time"; equal times keep the reading order
    // (lower line first, then the entry order). An uncoloured entry never arrives.
    std::vector<TGuestEntry> walkIns;
    // The entries of line 7 in file order.
    std::vector<TGuestEntry> cars;
};

// Empty for a null element; missing lines are skipped.
TGuestSchedule ReadGuestSchedule(const VT51::TiXmlElement* level);
