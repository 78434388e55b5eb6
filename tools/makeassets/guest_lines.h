// The guest lines of a log ride level element: line 1 (parties of one), line 2 (parties of two,
// two entries each) and line 7 (the cars), as indented XML.
#pragma once

#include <string>

#include "log_ride_plan.h"

namespace makeassets {

std::string GuestLines(const sLogRideLevel& level);

} // namespace makeassets
