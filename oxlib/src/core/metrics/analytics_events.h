// The analytics events file ("flurryevents.xml"): the analytics game id ("gameid") and, per
// "event", its name and the names of its "parameter"s in order. Events and parameters without
// a name are left out.
#pragma once

#include <utility>
#include <vector>

#include "ox/str.h"

namespace VT51 {

struct TAnalyticsEvents
{
    str gameId;
    std::vector<std::pair<str, std::vector<str>>> events; // in file order
};

// False when the file cannot be read or names no game id.
bool ReadAnalyticsEvents(const str& fileName, TAnalyticsEvents* out);

} // namespace VT51
