// The pirate ship's ten levels as its level packs hold them: the equipment each level raises (so
// it can be won when selected directly, whatever was bought), its tables, the dishes its galley
// can make, and the guests, cars, time and goals that follow from them. Each level asks a little
// more than the one before: more guests closer together, richer dishes, and from the sixth level
// on the cars at the drive-up window.
#pragma once

#include "log_ride_plan.h"

namespace makeassets {

// One guest seat of a level element's "places": the walk-grid cell the heroine serves it from
// and its seat type (2 to 7: colours 1 to 6).
struct sSeat
{
    int x, y, type;
};

// The seats in the order a level's "places" lists them; a level uses the first 2, 4 or 6 (the
// room shows one barrel table per two seats).
extern const sSeat kPirateSeats[6];

// Level 1 to 10 of the pirate ship in story or expert mode (equipment, seats, guests, cars,
// time and goals; the plan's type is the log ride's).
sLogRideLevel PirateShipLevel(int level, bool expert);

} // namespace makeassets
