#include "world_plans.h"

namespace makeassets {

sWorldContent PirateShipContent()
{
    // The open deck, spurs up to the heroine's start cell and to the drive-up window, and row 36
    // running on to the apprentice's spot outside (69, 36).
    return {PirateShipLevel,
            {kPirateSeats, kPirateSeats + 6},
            {{4, 20, 65, 45}, {23, 15, 23, 19}, {41, 16, 41, 19}, {66, 36, 69, 36}}};
}

sWorldContent LogRideContent()
{
    // The seats: the walk-grid cells in the aisle in front of the chairs. The floor keeps the
    // heroine in front of things, never in a table or a counter: the dining room's aisle in front
    // of the chairs and behind the serving counter, the entrance strip between the guests' line
    // and the counter's end, the kitchen's aisle between the stoves' row and the work tables, and
    // two spurs: up to her start cell between the first and second table, and up under the
    // drive-up window.
    return {LogRideLevel,
            {{12, 22, 2}, {20, 22, 3}, {26, 22, 4}, {34, 22, 5}, {41, 22, 6}, {48, 22, 7}},
            {{8, 21, 63, 24}, {8, 21, 11, 34}, {8, 33, 63, 34}, {23, 15, 23, 20}, {9, 17, 9, 20}}};
}

sWorldContent InLogRideRoom(sLogRideLevel (*level)(int level, bool expert))
{
    sWorldContent content = LogRideContent();
    content.level = level;
    return content;
}

} // namespace makeassets
