#include "haunted_house_plan.h"

#include <algorithm>
#include <vector>

#include "level_steps.h"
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
const sLevelStep kSteps[kHauntedHouseLevels] = {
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
const int kDishOfTheDayOrders[] = {11, 10, 9, 8, 13, 12, 17, 15, 16, 14};

// The prices and points of the haunted house's scores file.
constexpr int kDeliver = 5, kSnackPrice = 15, kDrinkPrice = 10, kDishPrice = 30;

// The first level with dessert, and with cars.
constexpr int kDessertLevel = 4, kCarLevel = 3;

int Price(int order)
{
    return order == 4 ? kSnackPrice : (order == 2 || order == 3) ? kDrinkPrice : kDishPrice;
}

// Every guest of the level, in arrival order: single parties on line 1, pairs on line 2. A
// celebrity comes third, a female celebrity from the second level on fifth; from the fifth level
// on every seventh single guest is a generous guest (type 5) who may order twice.
void Guests(sLogRideLevel& out, int level, const std::vector<int>& menu, int lastArrival)
{
    const int singles = 7 + level, pairs = 2 + level / 2, parties = singles + pairs;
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
        e.color = 1 + (guest + 2 * level) % 5;
        // A step of 5 walks through every dish: no menu has a length divisible by 5.
        e.orders[0] = menu[size_t(guest * 5) % menu.size()];
        // A world's first level follows no minigame, so it has no dish of the day to offer.
        if (level >= 2 && guest % 3 == 2 && !dishOfTheDay.empty())
            e.orders[3] = dishOfTheDay[size_t(guest / 3) % dishOfTheDay.size()];
        if (level >= kDessertLevel && guest % 4 == 1)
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
            const bool generous = level >= 5 && single % 7 == 6;
            sLineEntry e = entry(celebrity ? 3 : female ? 4 : generous ? 5 : 1 + single % 2);
            if (celebrity || female)
                e.bonus = 1 + level % 2;
            if (generous)
                e.orders[1] = menu[size_t(single) % menu.size()];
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
    const int first = 30, spacing = std::max(20, (lastArrival - first) / cars);
    out.cars = CarLine(cars, level, first, spacing, mostOrders,
                       [&menu, dish = level + 1](int, int) mutable { return menu[size_t(dish++ * 2) % menu.size()]; });
}

// The story's first level teaches the kitchen: its tutorial's two parties (meatballs with brown
// eyes, then spaghetti with white sauce) and one more guest who orders the meatballs the tutorial
// began with, in a short shift whose goal serving the three of them reaches. The tutorial holds
// the clock, so the third guest comes once it is over.
void TutorialLevel(sLogRideLevel& out)
{
    const int arrivals[] = {2, 20, 40}, orders[] = {10, 8, 10};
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
    out.time = 90;
    const int points = HauntedHouseServingPoints(out);
    out.goal = Tens(points * 2 / 3.0);
    out.minGoal = out.goal * 3 / 4;
    out.expert = points;
}

} // namespace

sLogRideLevel HauntedHouseLevel(int level, bool expert)
{
    sLogRideLevel out;
    const std::vector<int> menu = StepMenu(kSteps, level, out.equipment);
    out.seats = level <= 2 ? 4 : 6;
    if (level == 1 && !expert)
    {
        TutorialLevel(out);
        return out;
    }
    const int storyTime = 190 + 10 * level;
    // Expert play has 20 s less; every guest still arrives 60 s before its end.
    out.time = storyTime - (expert ? 20 : 0);
    Guests(out, level, menu, storyTime - 80);
    Cars(out, level, menu, storyTime - 80);
    const int points = HauntedHouseServingPoints(out);
    const double share = 0.42 + 0.045 * (level - 1) + (expert ? 0.05 : 0.0);
    out.goal = Tens(points * share);
    out.minGoal = out.goal * 3 / 4;
    out.expert = Tens(points * std::min(1.0, share + (expert ? 0.12 : 0.15)));
    return out;
}

int HauntedHouseServingPoints(const sLogRideLevel& level)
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

// The haunted house's room has the log ride's shape: the dining room's aisle in front of the
// chairs and behind the serving counter, the entrance strip between the guests' line and the
// counter's end, the kitchen's aisle between the stoves' row and the work tables, and two spurs:
// up to the heroine's start cell between the first and second table, and up under the drive-up
// window. The seats are the aisle's cells in front of the chairs.
sWorldContent HauntedHouseContent()
{
    return {HauntedHouseLevel,
            {{12, 22, 2}, {20, 22, 3}, {26, 22, 4}, {34, 22, 5}, {41, 22, 6}, {48, 22, 7}},
            {{8, 21, 63, 24}, {8, 21, 11, 34}, {8, 33, 63, 34}, {23, 15, 23, 20}, {9, 17, 9, 20}}};
}

} // namespace makeassets
