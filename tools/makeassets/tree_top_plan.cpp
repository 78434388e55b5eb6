#include "tree_top_plan.h"

#include "restaurant_plan.h"
#include "world_plans.h"

namespace makeassets {
namespace {

// What each level adds to the kitchen ("is_" keys with the upgrade level they raise), with the
// dishes (order ids) this makes possible. The meat tray and the skewer jar come together; the
// chopper and its diced-pork tray are in every level.
const sLevelStep kTreeTopSteps[kWorldLevels] = {
    // Meat, diced pork from the chopper and kebabs on a skewer; the centre and left stoves.
    {{{"is_mr_prod1", 1}, {"is_main_right_st1", 1}, {"is_main_right_st2", 1}}, {16, 13, 10}},
    // The rice sack and the cola machine.
    {{{"is_ml_prod1", 1}, {"is_snack_top1", 1}}, {7, 25, 2, 22, 19}},
    // The granny's green salad; the cars come.
    {{{"is_mc_prod1", 1}}, {5}},
    // White sauce and desserts.
    {{{"is_souse1", 1}, {"is_dessert", 1}}, {8, 11, 14, 17, 20, 23, 26, 1}},
    // Snacks and coffee.
    {{{"is_snack_bottom", 1}, {"is_coffee", 1}}, {4}},
    // Ice, red sauce and the food holder.
    {{{"is_snack_top2", 1}, {"is_souse2", 1}, {"is_heater", 1}}, {9, 12, 15, 18, 21, 24, 27}},
    // The red salad, cola with ice, all three stoves and the jukebox.
    {{{"is_mc_prod2", 1}, {"is_ml_bakeware", 1}, {"is_jukebox", 1}}, {6, 3}},
    // Chili and the granny's second place.
    {{{"is_chili", 1}, {"is_mc_item_place", 1}}, {}},
    // The chrome coffee machine and the second holder.
    {{{"is_coffee", 2}, {"is_heater", 2}}, {}},
    // The better jukebox and chili.
    {{{"is_jukebox", 2}, {"is_chili", 2}}, {}},
};

// The orders that a dish of the day can be (its types 1 to 9: rice, meat, diced pork, kebab,
// rice and meat, the same with white sauce, rice and kebab with red sauce, rice and diced pork
// with white sauce, rice and meat with red sauce).
const int kTreeTopDishOfTheDayOrders[] = {7, 10, 13, 16, 19, 20, 27, 23, 21};

// The story's first level teaches the kebab: its tutorial's guest (a kebab, with a second piece
// of pork browned beside it), one who orders the diced pork, and one more kebab.
const int kTreeTopTutorialArrivals[] = {2, 30, 50}, kTreeTopTutorialOrders[] = {16, 13, 16};

// The tree tops have the restaurants' usual prices and cars; the menus' lengths (3, 8, 9,
// 16, 17, 24, 26) let the guests' turns of five reach every dish. Their shifts are the longest of
// the restaurants.
const sRestaurantWorld kTreeTops = {
    .steps = kTreeTopSteps,
    .dishOfTheDayOrders = kTreeTopDishOfTheDayOrders,
    // The big eater (type 1) takes a cola, a cola with ice or a snack after his meal: he comes
    // once the kitchen serves all three.
    .guests = {.bigEaterLevel = 6},
    .shift = {.baseTime = 200, .firstShare = 0.42},
    .tutorial = {.time = 100, .arrivals = kTreeTopTutorialArrivals, .orders = kTreeTopTutorialOrders, .guestType = 2},
};

} // namespace

sLogRideLevel TreeTopLevel(int level, bool expert)
{
    return RestaurantLevel(kTreeTops, level, expert);
}

// The tree house keeps the log ride's plan of the room.
sWorldContent TreeTopContent()
{
    return InLogRideRoom(TreeTopLevel);
}

} // namespace makeassets
