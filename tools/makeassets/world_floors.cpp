#include "world_floors.h"

namespace makeassets {
namespace {

// The pirate ship: the open deck, spurs up to the heroine's start cell and to the drive-up
// window, and row 36 running on to the apprentice's spot outside (69, 36).
const std::vector<sFloor> kPirateShipFloor = {{4, 20, 65, 45}, {23, 15, 23, 19}, {41, 16, 41, 19}, {66, 36, 69, 36}};

// The log ride; the haunted house and the tree tops have a room of the same shape. The floor
// keeps the heroine in front of things, never in a table or a counter: the dining room's aisle in
// front of the chairs and behind the serving counter, the entrance strip between the guests' line
// and the counter's end, the kitchen's aisle between the stoves' row and the work tables, and two
// spurs: up to her start cell between the first and second table, and up under the drive-up
// window.
const std::vector<sFloor> kLogRideFloor = {
    {8, 21, 63, 24}, {8, 21, 11, 34}, {8, 33, 63, 34}, {23, 15, 23, 20}, {9, 17, 9, 20}};

// The submarine: the mess room's aisle in front of the chairs and behind the serving counter, the
// entrance strip between the guests' line and the counter's end, the galley's aisle between the
// stoves, greens, blenders and granny's table behind and the work tables in front, and two spurs:
// up to the heroine's start cell (26, 15) between the second and third table, and up under the
// drive-up hatch.
const std::vector<sFloor> kSubmarineFloor = {
    {8, 21, 63, 24}, {8, 21, 11, 34}, {8, 33, 63, 34}, {26, 15, 26, 20}, {9, 17, 9, 20}};

} // namespace

const std::vector<sFloor>& WorldFloor(int world)
{
    switch (world)
    {
    case 1: return kPirateShipFloor;
    case 4: return kSubmarineFloor;
    default: return kLogRideFloor;
    }
}

} // namespace makeassets
