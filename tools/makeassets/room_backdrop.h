// The log ride's room backdrop: the log-cabin wall with its window onto the flume, the dining and
// kitchen floors and the dining rug, each upgrade level visibly richer than the one before.
#pragma once

#include <string>

namespace makeassets {

// Writes the walls, floors, kitchen floors and floor decors into the folder (ending in '/').
bool RoomBackdrop(const std::string& folder);

} // namespace makeassets
