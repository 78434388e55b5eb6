#include "log_ride_plan.h"

#include "restaurant_plan.h"

namespace makeassets {
namespace {

// What each level adds to the kitchen ("is_" keys with the upgrade level they raise), with the
// dishes (order ids) that this makes possible. Every level keeps what the levels before it had;
// a key given again raises its upgrade further.
const sLevelStep kLogRideSteps[kWorldLevels] = {
    // Clam soup (granny's first button, bread for soup), meat and the cutlet in a bun (meat tray,
    // chopper, centre stove).
    {{{"is_mc_prod1", 1}, {"is_mr_prod1", 1}, {"is_main_right_st1", 1}}, {5, 14, 17}},
    // Potatoes and the cola machine.
    {{{"is_ml_prod1", 1}, {"is_snack_top1", 1}}, {11, 20, 2}},
    // Tomato soup and the left stove; the cars come.
    {{{"is_mc_prod2", 1}, {"is_main_right_st2", 1}}, {8}},
    // White sauce and desserts.
    {{{"is_souse1", 1}, {"is_dessert", 1}}, {6, 9, 12, 15, 18, 22, 1}},
    // Snacks and coffee.
    {{{"is_snack_bottom", 1}, {"is_coffee", 1}}, {4}},
    // Ice, red sauce and the food holder.
    {{{"is_snack_top2", 1}, {"is_souse2", 1}, {"is_heater", 1}}, {3, 7, 10, 13, 16, 19, 23}},
    // All three stoves and the jukebox.
    {{{"is_ml_bakeware", 1}, {"is_jukebox", 1}}, {21}},
    // Chili and the granny's second burner.
    {{{"is_chili", 1}, {"is_mc_freshbox", 1}}, {24, 25}},
    // The chrome coffee machine and the second holder.
    {{{"is_coffee", 2}, {"is_heater", 2}}, {}},
    // The better jukebox and chili.
    {{{"is_jukebox", 2}, {"is_chili", 2}}, {}},
};

// The orders that a dish of the day can be (its types 1 to 9).
const int kLogRideDishOfTheDayOrders[] = {5, 6, 7, 8, 9, 10, 17, 18, 19};

// The story's first level teaches the kitchen: its tutorial's two parties (clam soup, then the
// cutlet in a bun) and one more guest who orders the soup the tutorial began with.
const int kLogRideTutorialArrivals[] = {2, 20, 40}, kLogRideTutorialOrders[] = {5, 17, 5};

// The log ride has the restaurants' usual prices, guests and cars.
const sRestaurantWorld kLogRide = {
    .steps = kLogRideSteps,
    .dishOfTheDayOrders = kLogRideDishOfTheDayOrders,
    .shift = {.baseTime = 180, .firstShare = 0.40},
    .tutorial = {.time = 80, .arrivals = kLogRideTutorialArrivals, .orders = kLogRideTutorialOrders},
};

} // namespace

sLogRideLevel LogRideLevel(int level, bool expert)
{
    return RestaurantLevel(kLogRide, level, expert);
}

} // namespace makeassets
