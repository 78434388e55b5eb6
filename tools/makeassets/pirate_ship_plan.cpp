#include "pirate_ship_plan.h"

#include <algorithm>
#include <utility>

#include "level_steps.h"

namespace makeassets {

// In front of the six chairs of the three barrel tables (chairs at x 198 to 782, y 300 of the
// seating file), on the deck's top row.
const sSeat kPirateSeats[6] = {{12, 20, 2}, {20, 20, 3}, {26, 20, 4}, {34, 20, 5}, {41, 20, 6}, {48, 20, 7}};

namespace {

constexpr int kLevels = 10;

// What each level adds to the galley ("is_" keys with the upgrade level they raise), with the
// orders (order numbers 1 to 25 of the guests' table) this makes possible. A dish is a plate
// (100) with parts: the cook's from the centre supplies (100000, 200000), the left pots' (1000
// from the left supplies, 20000 from the batter, which every level has), the right grills'
// (10000) and a sauce (1000000, 2000000).
const sLevelStep kSteps[kLevels] = {
    // The lesson's galley: the cook's fish from the first centre supply, one counter place, both
    // stoves and the right supply: the right stove's dish, and the batter fried on the left one.
    {{{"is_mc_prod1", 1}, {"is_main_left_st1", 1}, {"is_main_right_st1", 1}, {"is_mr_prod1", 1}}, {5, 14, 17}},
    // The first pot with its supply: fried fish, batter and both.
    {{{"is_main_left_st1", 1}, {"is_ml_prod1", 1}}, {11, 17, 21}},
    // The cola station.
    {{{"is_snack_top1", 1}}, {2}},
    // The first grill with its supply, alone and with the fried fish.
    {{{"is_main_right_st1", 1}, {"is_mr_prod1", 1}}, {14, 20}},
    // The first sauce on every dish, and desserts.
    {{{"is_souse1", 1}, {"is_dessert", 1}}, {6, 12, 15, 18, 22, 24, 1}},
    // Snacks and coffee; the drive-up window opens.
    {{{"is_snack_bottom", 1}, {"is_coffee", 1}}, {4}},
    // The second centre supply, ice for the cola and the food holder.
    {{{"is_mc_prod2", 1}, {"is_snack_top2", 1}, {"is_heater", 1}}, {8, 3}},
    // The second sauce and the second item place.
    {{{"is_souse2", 1}, {"is_mc_item_place", 1}}, {7, 9, 10, 13, 16, 19, 23, 25}},
    // Second pot and grill with their supplies, the second holder.
    {{{"is_main_left_st2", 1}, {"is_ml_prod2", 1}, {"is_main_right_st2", 1}, {"is_mr_prod2", 1}, {"is_heater", 2}}, {}},
    // The better coffee, the fresh box and the bakeware of both sides.
    {{{"is_coffee", 2}, {"is_mc_freshbox", 1}, {"is_ml_bakeware", 1}, {"is_mr_bakeware", 1}}, {}},
};

// The prices and points of the pirate ship's scores file: the delivery, and the snack, drink and
// dish prices.
constexpr int kDeliver = 5, kSnackPrice = 10, kDrinkPrice = 10, kDishPrice = 20;

// The first level with a dessert wish, and with cars.
constexpr int kDessertLevel = 5, kCarLevel = 6;

int Price(int order)
{
    return order == 4 ? kSnackPrice : (order == 2 || order == 3) ? kDrinkPrice : kDishPrice;
}

int ShipServingPoints(const sLogRideLevel& level)
{
    int points = 0;
    for (const auto* line : {&level.singles, &level.pairs, &level.cars})
        for (const sLineEntry& e : *line)
            for (int order : {e.orders[0], e.orders[1], e.orders[2]})
                points += order != 0 ? kDeliver + Price(order) : 0;
    return points;
}

// The first level is its lesson: one guest for the cook's dish, then a pair, one for each
// stove's, the orders the general tutorial waits for. Without the lesson holding her back the
// pair comes by itself.
void LessonGuests(sLogRideLevel& out)
{
    constexpr int kPairArrival = 40;
    sLineEntry single;
    single.color = 1;
    single.time = single.absTime = 2;
    single.orders[0] = 5;
    out.singles.push_back(single);
    sLineEntry first, second;
    first.type = 1;
    second.type = 2;
    first.color = second.color = 2;
    first.count = 2;
    first.absTime = second.absTime = kPairArrival;
    first.time = kPairArrival - single.absTime;
    first.orders[0] = 14;
    second.orders[0] = 17;
    out.pairs = {first, second};
}

// Every party of the level in arrival order: singles on line 1, pairs on line 2 (from the
// second level on); a celebrity comes fourth. Orders walk the menu with a step of 3, newest
// dishes soonest.
void Guests(sLogRideLevel& out, int level, const std::vector<int>& menu, int lastArrival)
{
    const int singles = 4 + level, pairs = level / 2, parties = singles + pairs;
    int guest = 0, single = 0, previous = 0;
    const auto entry = [&](int type) {
        sLineEntry e;
        e.type = type;
        e.color = 1 + (guest + level) % 5;
        e.orders[0] = menu[menu.size() - 1 - size_t(guest * 3) % menu.size()];
        if (level >= kDessertLevel && guest % 4 == 2)
            e.orders[4] = 1;
        ++guest;
        return e;
    };
    for (int party = 0; party < parties; ++party)
    {
        const int at = 2 + party * (lastArrival - 2) / std::max(1, parties - 1);
        const bool pair = pairs > 0 && party % (parties / pairs) == 1 && int(out.pairs.size()) < 2 * pairs;
        if (pair)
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
            const bool celebrity = single == 3;
            sLineEntry e = entry(celebrity ? 3 : 1 + single % 2);
            if (celebrity)
                e.bonus = 1 + level % 2;
            e.absTime = at;
            e.time = at - previous;
            out.singles.push_back(e);
            ++single;
        }
        previous = at;
    }
}

// The cars from the sixth level on: one more each level, two orders from the eighth.
void Cars(sLogRideLevel& out, int level, const std::vector<int>& menu, int lastArrival)
{
    if (level < kCarLevel)
        return;
    const int cars = level - kCarLevel + 1, mostOrders = level >= 8 ? 2 : 1;
    const int first = 30, spacing = std::max(25, (lastArrival - first) / cars);
    out.cars = CarLine(cars, level, first, spacing, mostOrders,
                       [&menu](int car, int order) { return menu[size_t(car * 2 + order) % menu.size()]; });
}

} // namespace

sLogRideLevel PirateShipLevel(int level, bool expert)
{
    sLogRideLevel out;
    const std::vector<int> menu = StepMenu(kSteps, level, out.equipment);
    out.seats = level <= 1 ? 2 : level <= 3 ? 4 : 6;
    const int storyTime = 150 + 10 * level;
    // Expert play has 20 s less; every guest still arrives 50 s before the end.
    out.time = storyTime - (expert ? 20 : 0);
    if (level == 1)
        LessonGuests(out);
    else
        Guests(out, level, menu, storyTime - 70);
    Cars(out, level, menu, storyTime - 70);
    const int points = ShipServingPoints(out);
    const double share = 0.40 + 0.04 * (level - 1) + (expert ? 0.05 : 0.0);
    out.goal = Tens(points * share);
    out.minGoal = out.goal * 3 / 4;
    out.expert = Tens(points * std::min(1.0, share + (expert ? 0.13 : 0.15)));
    return out;
}

} // namespace makeassets
