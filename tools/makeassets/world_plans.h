// Each world's own level content, which the level writer writes into the world's level packs and
// walk grid: its ten levels' plans, the seats a level's "places" name and its room's floor. Every
// world supplies its content from its own file (world_plans.cpp for the pirate ship and the log
// ride, <world>_plan.cpp for the others).
#pragma once

#include <vector>

#include "log_ride_plan.h"
#include "pirate_ship_plan.h"

namespace makeassets {

// One rectangle of a room's walkable floor, in cells of the 70 by 48 walk grid (inclusive).
struct sFloor
{
    int left, top, right, bottom;
};

struct sWorldContent
{
    // Level 1 to 10 of the world in story or expert mode. Null while the world has no planned
    // levels: its packs then hold only each level's time and goals, which the writer derives.
    sLogRideLevel (*level)(int level, bool expert) = nullptr;
    // The seats in the order a level's "places" lists them; a level uses the first plan.seats.
    std::vector<sSeat> seats;
    // The room's walkable floor: one or more rectangles.
    std::vector<sFloor> floor;
};

sWorldContent PirateShipContent();   // world 1, world_plans.cpp
sWorldContent LogRideContent();      // world 2, world_plans.cpp
sWorldContent HauntedHouseContent(); // world 3, haunted_house_plan.cpp
sWorldContent SubmarineContent();    // world 4, submarine_plan.cpp
sWorldContent TreeTopContent();      // world 5, tree_top_plan.cpp

// The content of a world whose room has the log ride's shape: its own levels in the log ride's
// seats and floor.
sWorldContent InLogRideRoom(sLogRideLevel (*level)(int level, bool expert));

} // namespace makeassets
