// The haunted house's ten levels as its level packs hold them: the equipment each level raises (so
// it can be won when selected directly, whatever was bought), its seats, the dishes its kitchen can
// make, and the guests, cars, time and goals that follow from them. The kitchen cooks spaghetti and
// meatballs on its stoves, serves them with eyes from two jars and the sauces, and its granny mixes
// green and red salads. Each level asks a little more than the one before: more guests closer
// together, richer dishes, more cars with more orders, and a goal nearer to what serving everybody
// brings.
#pragma once

#include "log_ride_plan.h"

namespace makeassets {

// Level 1 to 10 of the haunted house in story or expert mode.
sLogRideLevel HauntedHouseLevel(int level, bool expert);

} // namespace makeassets
