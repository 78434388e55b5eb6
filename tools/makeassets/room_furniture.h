// The log ride's room furniture: the serving counter, the kitchen work tables, the bins, the
// centre table, the fresh box, the food-holder shelves, the guests' tables and the wall decor,
// each its own shape and colour; upgraded pieces are visibly finer.
#pragma once

#include <string>

namespace makeassets {

// Writes the pieces into the room's interior folder, the food-holder tables into the holder folder
// and the guests' table into the chairs folder (each ending in '/').
bool RoomFurniture(const std::string& interior, const std::string& holders, const std::string& chairs);

} // namespace makeassets
