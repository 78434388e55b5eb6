// The tree tops' ten levels as their level packs hold them, in the log ride's shape: the
// equipment each level raises, its seats, the dishes its kitchen can make (rice, meat, diced pork
// and kebabs from the chopper, the skewer jar and the stoves; the granny's salads), and the
// guests, cars, time and goals that follow from them. Its seats and floor are the world's
// content (world_plans.h).
#pragma once

#include "log_ride_plan.h"

namespace makeassets {

// Level 1 to 10 of the tree tops in story or expert mode.
sLogRideLevel TreeTopLevel(int level, bool expert);

} // namespace makeassets
