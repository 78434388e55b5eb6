#include "submarine_plan.h"

#include <algorithm>
#include <utility>

#include "level_steps.h"
#include "world_plans.h"

namespace makeassets {

namespace {

// The submarine's order ids: 1 cola, 2 cola with ice, 3 orange juice, 4 green juice, 5 to 16 the
// sandwiches (white or brown bread, meat or ham, nothing, lettuce or tomato), 17 dessert.
constexpr int kCola = 1, kColaIce = 2, kOrange = 3, kGreen = 4;

struct sStep
{
    std::vector<std::pair<const char*, int>> equipment;
    std::vector<int> newDishes;
};

// What each level adds to the galley, with the orders this makes possible. Every level keeps what
// the levels before it had; a key given again raises its upgrade further.
const sStep kSteps[kLogRideLevels] = {
    // White bread, meat and the centre stove: the plain meat sandwich; the granny's orange juice.
    {{{"is_ml_prod1", 1}, {"is_mr_prod1", 1}, {"is_main_right_st1", 1}, {"is_fruit1", 1}}, {5, kOrange}},
    // Ham and the cola machine.
    {{{"is_mr_prod2", 1}, {"is_snack_top1", 1}}, {8, kCola}},
    // Lettuce and the left stove; the little submarines come to the hatch.
    {{{"is_mc_prod1", 1}, {"is_main_right_st2", 1}}, {6, 9}},
    // Green juice and desserts.
    {{{"is_fruit2", 1}, {"is_dessert", 1}}, {kGreen}},
    // Brown bread and coffee.
    {{{"is_ml_prod2", 1}, {"is_coffee", 1}}, {11, 14}},
    // Tomatoes, ice and the food holder.
    {{{"is_mc_prod2", 1}, {"is_snack_top2", 1}, {"is_heater", 1}}, {7, 10, 13, 16, kColaIce}},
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
const int kDishOfTheDayOrders[] = {5, 6, 7, 11, 12, 13};

// The prices and points of the submarine's scores file.
constexpr int kDeliver = 5, kDrinkPrice = 10, kDishPrice = 25;

// The first level with dessert, and with drive-up guests.
constexpr int kDessertLevel = 4, kCarLevel = 3;

bool IsDrink(int order)
{
    return order >= kCola && order <= kGreen;
}

int Price(int order)
{
    return IsDrink(order) ? kDrinkPrice : kDishPrice;
}

// The orders of level n in the order the steps added them, and its "is_" attributes.
std::vector<int> Menu(int level, std::string& equipment)
{
    std::vector<int> menu;
    std::vector<std::pair<std::string, int>> keys;
    for (int step = 0; step < level; ++step)
    {
        for (const auto& [key, value] : kSteps[step].equipment)
        {
            const auto same = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == key; });
            if (same == keys.end())
                keys.emplace_back(key, value);
            else
                same->second = std::max(same->second, value);
        }
        menu.insert(menu.end(), kSteps[step].newDishes.begin(), kSteps[step].newDishes.end());
    }
    for (const auto& [key, value] : keys)
        equipment += " " + key + "=\"" + std::to_string(value) + "\"";
    return menu;
}

// Every guest of the level, in arrival order: single parties on line 1, pairs on line 2. The first
// two parties are single; a celebrity comes third, a female celebrity from the second level on fifth.
// Two guests in three order a sandwich, the others a drink: the first a sandwich, the second a juice.
void Guests(sLogRideLevel& out, int level, const std::vector<int>& menu, int lastArrival)
{
    const int singles = 6 + level, pairs = 2 + level / 2, parties = singles + pairs;
    std::vector<int> dishOfTheDay, sandwiches, drinks;
    for (int order : menu)
        (IsDrink(order) ? drinks : sandwiches).push_back(order);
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
        e.orders[0] = guest % 3 == 1 ? drinks[size_t(guest / 3) % drinks.size()]
                                     : sandwiches[size_t(guest * 5) % sandwiches.size()];
        // A world's first level follows no minigame, so it has no dish of the day to offer; a
        // sandwich guest takes it instead when there is one.
        if (level >= 2 && guest % 3 == 2 && !dishOfTheDay.empty())
            e.orders[3] = dishOfTheDay[size_t(guest / 3) % dishOfTheDay.size()];
        if (level >= kDessertLevel && guest % 4 == 3)
            e.orders[4] = 1; // on a guest line the fifth order only wishes a dessert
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

// The drive-up guests from the third level on: one more each level, with up to three orders later.
void Cars(sLogRideLevel& out, int level, const std::vector<int>& menu, int lastArrival)
{
    if (level < kCarLevel)
        return;
    const int cars = level - 1, mostOrders = std::min(3, 1 + (level - kCarLevel) / 3);
    const int first = 25, spacing = std::max(20, (lastArrival - first) / cars);
    out.cars = CarLine(cars, level, first, spacing, mostOrders,
                       [&menu, dish = level](int, int) mutable { return menu[size_t(dish++ * 3) % menu.size()]; });
}

// Pairs of seats around the mess room's three tables, served from the aisle in front of the chairs;
// the heroine's way up to her start cell (26, 15) runs between the second and the third.
const std::vector<sSeat> kSeats = {{15, 22, 2}, {23, 22, 3}, {29, 22, 4}, {37, 22, 5}, {44, 22, 6}, {51, 22, 7}};

// The mess room's aisle in front of the chairs and behind the serving counter, the entrance strip
// between the guests' line and the counter's end, the galley's aisle between the stoves, greens,
// blenders and granny's table behind and the work tables in front, and two spurs: up to the
// heroine's start cell between the second and third seat, and up under the drive-up hatch.
const std::vector<sFloor> kFloor = {{8, 21, 63, 24}, {8, 21, 11, 34}, {8, 33, 63, 34}, {26, 15, 26, 20}, {9, 17, 9, 20}};

// The story's first level teaches the galley: its tutorial's two parties (a ham sandwich on white
// bread, then meat browned on the centre stove on white bread with tomato) and one more guest who
// wants an orange juice from the granny's blender, in a short shift whose goal serving the three of
// them reaches. The lesson needs the ham board and the tomato crate the later levels bring, so
// this level has them from the start. The tutorial holds the clock, so the third guest comes once
// it is over.
void TutorialLevel(sLogRideLevel& out)
{
    out.equipment += " is_mr_prod2=\"1\" is_mc_prod2=\"1\"";
    const int arrivals[] = {2, 30, 50}, orders[] = {8, 7, kOrange};
    int previous = 0;
    for (int guest = 0; guest < 3; ++guest)
    {
        sLineEntry e;
        // Ordinary guests (line type 2): the submarine's type 1 is the big eater, who asks for a
        // drink after his meal that this galley cannot pour yet.
        e.type = 2;
        e.color = 1 + guest;
        e.absTime = arrivals[guest];
        e.time = arrivals[guest] - previous;
        e.orders[0] = orders[guest];
        out.singles.push_back(e);
        previous = arrivals[guest];
    }
    out.time = 100;
    const int points = SubmarineServingPoints(out);
    out.goal = Tens(points * 2 / 3.0);
    out.minGoal = out.goal * 3 / 4;
    out.expert = points;
}

} // namespace

sWorldContent SubmarineContent()
{
    return {SubmarineLevel, kSeats, kFloor};
}

sLogRideLevel SubmarineLevel(int level, bool expert)
{
    sLogRideLevel out;
    const std::vector<int> menu = Menu(level, out.equipment);
    out.seats = level <= 3 ? 4 : 6;
    if (level == 1 && !expert)
    {
        TutorialLevel(out);
        return out;
    }
    const int storyTime = 190 + 10 * level;
    // Expert play has 20 s less; every guest still arrives 50 s before its end.
    out.time = storyTime - (expert ? 20 : 0);
    Guests(out, level, menu, storyTime - 70);
    Cars(out, level, menu, storyTime - 70);
    const int points = SubmarineServingPoints(out);
    const double share = 0.40 + 0.045 * (level - 1) + (expert ? 0.05 : 0.0);
    out.goal = Tens(points * share);
    out.minGoal = out.goal * 3 / 4;
    out.expert = Tens(points * std::min(1.0, share + (expert ? 0.13 : 0.15)));
    return out;
}

int SubmarineServingPoints(const sLogRideLevel& level)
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

} // namespace makeassets
