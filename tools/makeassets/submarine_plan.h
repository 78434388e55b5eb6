// The submarine's ten levels as its level packs hold them: the equipment each level raises (so it
// can be won when selected directly, whatever was bought), its seats, the sandwiches and juices its
// kitchen can make, and the guests, little submarines at the hatch, time and goals that follow from
// them. Each level asks a little more than the one before: more guests closer together, richer
// sandwiches, more drive-up orders, and a goal nearer to what serving everybody brings.
#pragma once

#include "log_ride_plan.h"

namespace makeassets {

// Level 1 to 10 of the submarine in story or expert mode.
sLogRideLevel SubmarineLevel(int level, bool expert);

} // namespace makeassets
