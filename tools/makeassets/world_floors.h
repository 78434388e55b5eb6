// The walkable floor of each world's restaurant room, which the level writer turns into the
// world's walk grid.
#pragma once

#include <vector>

namespace makeassets {

// One rectangle of a room's walkable floor, in cells of the 70 by 48 walk grid (inclusive).
struct sFloor
{
    int left, top, right, bottom;
};

// The floor of world 1 to 5: one or more rectangles, which may overlap.
const std::vector<sFloor>& WorldFloor(int world);

} // namespace makeassets
