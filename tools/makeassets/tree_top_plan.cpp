#include "tree_top_plan.h"

#include <algorithm>
#include <utility>

#include "level_steps.h"
#include "world_plans.h"

namespace makeassets {
namespace {

// What each level adds to the kitchen ("is_" keys with the upgrade level they raise), with the
// dishes (order ids) this makes possible. The meat tray and the skewer jar come together; the
// chopper and its diced-pork tray are in every level.
const sLevelStep kSteps[kLogRideLevels] = {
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
const int kDishOfTheDayOrders[] = {7, 10, 13, 16, 19, 20, 27, 23, 21};

// The prices and points of the tree tops' scores file.
constexpr int kDeliver = 5, kSnackPrice = 15, kDrinkPrice = 10, kDishPrice = 25;

// The first level with dessert, and with cars.
constexpr int kDessertLevel = 4, kCarLevel = 3;

// The seats: the walk-grid cells in the aisle in front of the chairs.
const std::vector<sSeat> kSeats = {{12, 22, 2}, {20, 22, 3}, {26, 22, 4}, {34, 22, 5}, {41, 22, 6}, {48, 22, 7}};

// The tree house keeps the log ride's plan of the room: the dining room's aisle in front of the
// chairs and behind the serving counter, the entrance strip between the guests' line and the
// counter's end, the kitchen's aisle between the stoves' row and the work tables, and two spurs:
// up to the heroine's start cell between the first and second table, and up under the drive-up
// window.
const std::vector<sFloor> kFloor = {
    {8, 21, 63, 24}, {8, 21, 11, 34}, {8, 33, 63, 34}, {23, 15, 23, 20}, {9, 17, 9, 20}};

int Price(int order)
{
    return order == 4 ? kSnackPrice : (order == 2 || order == 3) ? kDrinkPrice : kDishPrice;
}

// Every guest of the level, in arrival order: single parties on line 1, pairs on line 2. A
// celebrity comes third, a female celebrity from the second level on fifth.
void Guests(sLogRideLevel& out, int level, const std::vector<int>& menu, int lastArrival)
{
    const int singles = 6 + level, pairs = 2 + level / 2, parties = singles + pairs;
    std::vector<int> dishOfTheDay;
    for (int order : kDishOfTheDayOrders)
        if (std::find(menu.begin(), menu.end(), order) != menu.end())
            dishOfTheDay.push_back(order);
    std::vector<bool> pair(size_t(parties), false);
    for (int j = 0; j < pairs; ++j)
        pair[size_t(2 + j * (parties - 2) / pairs)] = true;

    int guest = 0, single = 0, previous = 0;
    const auto entry = [&](int type) {
        sLineEntry e;
        e.type = type;
        e.color = 1 + (guest + level) % 5;
        // A step of 5 walks through every dish: no menu has a length divisible by 5 (3, 8, 9, 16,
        // 17, 24, 26).
        e.orders[0] = menu[size_t(guest * 5) % menu.size()];
        // A world's first level follows no minigame, so it has no dish of the day to offer.
        if (level >= 2 && guest % 3 == 1 && !dishOfTheDay.empty())
            e.orders[3] = dishOfTheDay[size_t(guest / 3) % dishOfTheDay.size()];
        if (level >= kDessertLevel && guest % 4 == 3)
            e.orders[4] = 1;
        ++guest;
        return e;
    };
    for (int party = 0; party < parties; ++party)
    {
        const int at = 2 + party * (lastArrival - 2) / (parties - 1);
        if (pair[size_t(party)])
        {
            sLineEntry first = entry(2), second = entry(2);
            first.count = 2;
            first.absTime = second.absTime = at;
            first.time = at - previous;
            out.pairs.push_back(first);
            out.pairs.push_back(second);
        }
        else
        {
            const bool celebrity = single == 2, female = single == 4 && level >= 2;
            sLineEntry e = entry(celebrity ? 3 : female ? 4 : 1 + single % 2);
            if (celebrity || female)
                e.bonus = 1 + level % 2;
            e.absTime = at;
            e.time = at - previous;
            out.singles.push_back(e);
            ++single;
        }
        previous = at;
    }
}

// The cars from the third level on: one more each level, with up to three orders later on.
void Cars(sLogRideLevel& out, int level, const std::vector<int>& menu, int lastArrival)
{
    if (level < kCarLevel)
        return;
    const int cars = level - 1, mostOrders = std::min(3, 1 + (level - kCarLevel) / 3);
    const int first = 25, spacing = std::max(20, (lastArrival - first) / cars);
    out.cars = CarLine(cars, level, first, spacing, mostOrders,
                       [&menu, dish = level](int, int) mutable { return menu[size_t(dish++ * 3) % menu.size()]; });
}

// The story's first level teaches the kebab: its tutorial's guest (a kebab, with a second piece
// of pork browned beside it), one who orders the diced pork, and one more kebab, in a short
// shift whose goal serving the three of them reaches. The tutorial holds the clock, so the later
// guests come once it is over.
void TutorialLevel(sLogRideLevel& out)
{
    const int arrivals[] = {2, 30, 50}, orders[] = {16, 13, 16};
    int previous = 0;
    for (int guest = 0; guest < 3; ++guest)
    {
        sLineEntry e;
        e.type = 1 + guest % 2;
        e.color = 1 + guest;
        e.absTime = arrivals[guest];
        e.time = arrivals[guest] - previous;
        e.orders[0] = orders[guest];
        out.singles.push_back(e);
        previous = arrivals[guest];
    }
    out.time = 100;
    const int points = TreeTopServingPoints(out);
    out.goal = Tens(points * 2 / 3.0);
    out.minGoal = out.goal * 3 / 4;
    out.expert = points;
}

} // namespace

sLogRideLevel TreeTopLevel(int level, bool expert)
{
    sLogRideLevel out;
    const std::vector<int> menu = StepMenu(kSteps, level, out.equipment);
    out.seats = level <= 3 ? 4 : 6;
    if (level == 1 && !expert)
    {
        TutorialLevel(out);
        return out;
    }
    // The tree tops' shifts are the longest of the restaurants; every guest still arrives 50 s
    // before their end, expert play has 20 s less.
    const int storyTime = 200 + 10 * level;
    out.time = storyTime - (expert ? 20 : 0);
    Guests(out, level, menu, storyTime - 70);
    Cars(out, level, menu, storyTime - 70);
    const int points = TreeTopServingPoints(out);
    const double share = 0.42 + 0.045 * (level - 1) + (expert ? 0.05 : 0.0);
    out.goal = Tens(points * share);
    out.minGoal = out.goal * 3 / 4;
    out.expert = Tens(points * std::min(1.0, share + (expert ? 0.13 : 0.15)));
    return out;
}

int TreeTopServingPoints(const sLogRideLevel& level)
{
    int points = 0;
    for (const auto* line : {&level.singles, &level.pairs})
        for (const sLineEntry& e : *line)
            points += kDeliver + Price(e.orders[0]);
    for (const sLineEntry& car : level.cars)
        for (int order : car.orders)
            points += order != 0 ? kDeliver + Price(order) : 0;
    return points;
}

sWorldContent TreeTopContent()
{
    return {TreeTopLevel, kSeats, kFloor};
}

} // namespace makeassets
