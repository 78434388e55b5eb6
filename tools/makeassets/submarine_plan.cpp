#include "submarine_plan.h"

#include <vector>

#include "restaurant_plan.h"
#include "world_plans.h"

namespace makeassets {
namespace {

// The submarine's order ids: 1 cola, 2 cola with ice, 3 orange juice, 4 green juice, 5 to 16 the
// sandwiches (white or brown bread, meat or ham, nothing, lettuce or tomato), 17 dessert.
constexpr int kColaOrder = 1, kColaIceOrder = 2, kOrangeJuiceOrder = 3, kGreenJuiceOrder = 4, kDessertOrder = 17;

// What each level adds to the galley, with the orders this makes possible. Every level keeps what
// the levels before it had; a key given again raises its upgrade further.
const sLevelStep kSubmarineSteps[kWorldLevels] = {
    // White bread, meat and the centre stove: the plain meat sandwich; the granny's orange juice.
    {{{"is_ml_prod1", 1}, {"is_mr_prod1", 1}, {"is_main_right_st1", 1}, {"is_fruit1", 1}}, {5, kOrangeJuiceOrder}},
    // Ham and the cola machine.
    {{{"is_mr_prod2", 1}, {"is_snack_top1", 1}}, {8, kColaOrder}},
    // Lettuce and the left stove; the little submarines come to the hatch.
    {{{"is_mc_prod1", 1}, {"is_main_right_st2", 1}}, {6, 9}},
    // Green juice and desserts.
    {{{"is_fruit2", 1}, {"is_dessert", 1}}, {kGreenJuiceOrder}},
    // Brown bread and coffee.
    {{{"is_ml_prod2", 1}, {"is_coffee", 1}}, {11, 14}},
    // Tomatoes, ice and the food holder.
    {{{"is_mc_prod2", 1}, {"is_snack_top2", 1}, {"is_heater", 1}}, {7, 10, 13, 16, kColaIceOrder}},
    // The second blender and the jukebox.
    {{{"is_mc_item_place", 1}, {"is_jukebox", 1}}, {12, 15}},
    // Chili and the third stove (safe flames light every stove one level up).
    {{{"is_chili", 1}, {"is_ml_bakeware", 1}}, {}},
    // The chrome coffee machine and the second holder.
    {{{"is_coffee", 2}, {"is_heater", 2}}, {}},
    // The better jukebox and chili.
    {{{"is_jukebox", 2}, {"is_chili", 2}}, {}},
};

// The orders a dish of the day can be (its types 1 to 6): the meat sandwiches.
const int kSubmarineDishOfTheDayOrders[] = {5, 6, 7, 11, 12, 13};

// The story's first level teaches the galley: its tutorial's two parties (a ham sandwich on white
// bread, then meat browned on the centre stove on white bread with tomato) and one more guest who
// wants an orange juice from the granny's blender. The lesson needs the ham board and the tomato
// crate the later levels bring, so this level has them from the start.
const int kSubmarineTutorialArrivals[] = {2, 30, 50}, kSubmarineTutorialOrders[] = {8, 7, kOrangeJuiceOrder};

// The submarine sells no snacks; a juice or a cola is priced as a drink. Two guests in three order
// a sandwich, the others a drink; the dish of the day goes to a sandwich guest.
const sRestaurantWorld kSubmarine = {
    .steps = kSubmarineSteps,
    .dessertOrder = kDessertOrder,
    .dishOfTheDayOrders = kSubmarineDishOfTheDayOrders,
    .prices = {.firstDrink = kColaOrder, .lastDrink = kGreenJuiceOrder, .snackOrder = 0},
    // The phone guest (any type above 5) comes from the second level; the big eater (type 1), who
    // asks after his meal for a cola, a cola with ice or an orange juice, once ice is poured.
    .guests = {.dishOfTheDayGuest = 2, .drinkGuest = 1, .phoneLevel = 2, .phoneType = 9, .bigEaterLevel = 6},
    .shift = {.baseTime = 190, .firstShare = 0.40},
    .tutorial = {.time = 100,
                 .arrivals = kSubmarineTutorialArrivals,
                 .orders = kSubmarineTutorialOrders,
                 .equipment = " is_mr_prod2=\"1\" is_mc_prod2=\"1\"",
                 // The submarine's type 1 is the big eater, who asks for a cola after his meal.
                 .guestType = 2},
};

// Pairs of seats around the mess room's three tables, served from the aisle in front of the chairs;
// the heroine's way up to her start cell (26, 15) runs between the second and the third.
const std::vector<sSeat> kSeats = {{15, 22, 2}, {23, 22, 3}, {29, 22, 4}, {37, 22, 5}, {44, 22, 6}, {51, 22, 7}};

// The mess room's aisle in front of the chairs and behind the serving counter, the entrance strip
// between the guests' line and the counter's end, the galley's aisle between the stoves, greens,
// blenders and granny's table behind and the work tables in front, and two spurs: up to the
// heroine's start cell between the second and third seat, and up under the drive-up hatch.
const std::vector<sFloor> kFloor = {{8, 21, 63, 24}, {8, 21, 11, 34}, {8, 33, 63, 34}, {26, 15, 26, 20}, {9, 17, 9, 20}};

} // namespace

sLogRideLevel SubmarineLevel(int level, bool expert)
{
    return RestaurantLevel(kSubmarine, level, expert);
}

sWorldContent SubmarineContent()
{
    return {SubmarineLevel, kSeats, kFloor};
}

} // namespace makeassets
