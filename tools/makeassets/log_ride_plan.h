// The log ride's ten levels as its level packs hold them: the equipment each level raises (so it
// can be won when selected directly, whatever was bought), its seats, the dishes its kitchen can
// make, and the guests, cars, time and goals that follow from them. Each level asks a little
// more than the one before: more guests closer together, richer dishes, more cars with more
// orders, and a goal nearer to what serving everybody brings.
#pragma once

#include <string>
#include <vector>

namespace makeassets {

// One "customer" element of a guest or car line.
struct sLineEntry
{
    int type = 1, color = 1, count = 1;
    int time = 0, absTime = 0; // seconds: the delay after the previous arrival, the sort time
    int orders[5] = {0, 0, 0, 0, 0};
    int bonus = 0;
};

struct sLogRideLevel
{
    std::string equipment; // the "is_" attributes, each with a leading blank
    int seats = 0;
    int time = 0, goal = 0, minGoal = 0, expert = 0;
    std::vector<sLineEntry> singles; // line 1
    std::vector<sLineEntry> pairs;   // line 2: two entries per party
    std::vector<sLineEntry> cars;    // line 7
};

// Level 1 to 10 of the log ride in story or expert mode.
sLogRideLevel LogRideLevel(int level, bool expert);

} // namespace makeassets
