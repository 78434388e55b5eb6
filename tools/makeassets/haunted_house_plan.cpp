#include "haunted_house_plan.h"

#include "restaurant_plan.h"
#include "world_plans.h"

namespace makeassets {
namespace {

// The haunted house's order ids: 1 dessert, 2 cola, 3 cola with ice, 4 snack, 5 green salad,
// 6 red salad, 7 spaghetti, 8 with white sauce, 9 with red sauce, 10 meatballs with brown eyes,
// 11 with green eyes, 12 spaghetti and meatballs with brown eyes, 13 with green eyes, 14 to 17
// those with white (14, 15) or red (16, 17) sauce.
//
// What each level adds to the kitchen ("is_" keys with the upgrade level they raise), with the
// dishes this makes possible. Every level keeps what the levels before it had.
const sLevelStep kHauntedHouseSteps[kWorldLevels] = {
    // The meatball tray and both eye jars, the spaghetti crate, white sauce and the centre stove:
    // what the first level's lessons cook.
    {{{"is_mr_prod1", 1}, {"is_main_right_st1", 1}, {"is_ml_prod1", 1}, {"is_souse1", 1}}, {10, 11, 7, 8}},
    // The granny's green salad and the cola machine.
    {{{"is_mc_prod1", 1}, {"is_snack_top1", 1}}, {5, 2, 12, 13}},
    // The red salad and the left stove; the cars come.
    {{{"is_mc_prod2", 1}, {"is_main_right_st2", 1}}, {6, 14, 15}},
    // Desserts, snacks and ice.
    {{{"is_dessert", 1}, {"is_snack_bottom", 1}, {"is_snack_top2", 1}}, {1, 4, 3}},
    // Red sauce and coffee.
    {{{"is_souse2", 1}, {"is_coffee", 1}}, {9, 16, 17}},
    // The food holder.
    {{{"is_heater", 1}}, {}},
    // All three stoves and the jukebox.
    {{{"is_ml_bakeware", 1}, {"is_jukebox", 1}}, {}},
    // Chili and the granny's second place.
    {{{"is_chili", 1}, {"is_mc_item_place", 1}}, {}},
    // The chrome coffee machine and the second holder.
    {{{"is_coffee", 2}, {"is_heater", 2}}, {}},
    // The better jukebox and chili.
    {{{"is_jukebox", 2}, {"is_chili", 2}}, {}},
};

// The order ids of the dish-of-the-day types 1 to 10.
const int kHauntedHouseDishOfTheDayOrders[] = {11, 10, 9, 8, 13, 12, 17, 15, 16, 14};

// The story's first level teaches the kitchen: its tutorial's two parties (meatballs with brown
// eyes, then spaghetti with white sauce) and one more guest who orders the meatballs the tutorial
// began with.
const int kHauntedHouseTutorialArrivals[] = {2, 20, 40}, kHauntedHouseTutorialOrders[] = {10, 8, 10};

const sRestaurantWorld kHauntedHouse = {
    .steps = kHauntedHouseSteps,
    .dishOfTheDayOrders = kHauntedHouseDishOfTheDayOrders,
    // The haunted house's scores file prices its dishes higher than the other restaurants'.
    .prices = {.dish = 30},
    // One more single a level than elsewhere, and from the fifth level generous guests (type 5).
    .guests = {.firstSingles = 7, .colourTurn = 2, .dishOfTheDayGuest = 2, .dessertGuest = 1, .generousLevel = 5},
    .cars = {.first = 30, .dishStart = 1, .dishStep = 2},
    // Six seats from the third level; every guest arrives 60 s before the end of an expert shift.
    .shift = {.fourSeatLevels = 2, .baseTime = 190, .lastArrivalBeforeEnd = 80, .firstShare = 0.42,
              .expertGoalShare = 0.12},
    .tutorial = {.time = 90, .arrivals = kHauntedHouseTutorialArrivals, .orders = kHauntedHouseTutorialOrders},
};

} // namespace

sLogRideLevel HauntedHouseLevel(int level, bool expert)
{
    return RestaurantLevel(kHauntedHouse, level, expert);
}

// The haunted house's room has the log ride's shape.
sWorldContent HauntedHouseContent()
{
    return InLogRideRoom(HauntedHouseLevel);
}

} // namespace makeassets
