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
// (10000) and a sauce (1000000, 2000000). Each level brings what its lesson teaches.
const sLevelStep kShipSteps[kLevels] = {
    // The lesson's galley: the cook's fish from the first centre supply, one counter place, both
    // stoves and the right supply: the right stove's dish, and the batter fried on the left one.
    {{{"is_mc_prod1", 1}, {"is_main_left_st1", 1}, {"is_main_right_st1", 1}, {"is_mr_prod1", 1}}, {5, 14, 17}},
    // The cola station and its ice.
    {{{"is_snack_top1", 1}, {"is_snack_top2", 1}}, {2, 3}},
    // Desserts after the meal, and the snack box.
    {{{"is_dessert", 1}, {"is_snack_bottom", 1}}, {4, 1}},
    // The second centre supply and the second counter place; from here a minigame before the
    // level may fill the dish-of-the-day counter.
    {{{"is_mc_prod2", 1}, {"is_mc_item_place", 1}}, {8}},
    // The left supply: its fried part alone, with the grill's (the complex dish) and with batter.
    {{{"is_ml_prod1", 1}}, {11, 20, 21}},
    // The first sauce on every dish; the drive-up window opens.
    {{{"is_souse1", 1}}, {6, 9, 12, 15, 18, 22, 24}},
    // The second pot and grill.
    {{{"is_main_left_st2", 1}, {"is_main_right_st2", 1}}, {}},
    // The coffee machine and the food holder, both new to the objects lesson.
    {{{"is_coffee", 1}, {"is_heater", 1}}, {}},
    // The second sauce, the second left and right supplies and the second holder.
    {{{"is_souse2", 1}, {"is_ml_prod2", 1}, {"is_mr_prod2", 1}, {"is_heater", 2}}, {7, 10, 13, 16, 19, 23, 25}},
    // The better coffee, the fresh box and the bakeware of both sides.
    {{{"is_coffee", 2}, {"is_mc_freshbox", 1}, {"is_ml_bakeware", 1}, {"is_mr_bakeware", 1}}, {}},
};

// The prices and points of the pirate ship's scores file: the delivery, and the snack, drink and
// dish prices.
constexpr int kDeliver = 5, kSnackPrice = 10, kDrinkPrice = 10, kDishPrice = 20;

// The dessert's order id (a wish after the meal, never an order of its own).
constexpr int kShipDessert = 1;
// The levels that bring desserts, the dish of the day, cars and celebrities.
constexpr int kShipDessertLevel = 3, kDishOfTheDayLevel = 4, kShipCarLevel = 6, kCelebrityLevel = 7;
// The only dish the dish-of-the-day counter serves (the supply file's "dish_day_sub_20100").
constexpr int kDishOfTheDay = 17;
// The first car comes this many seconds after the line opens, the others at least this far apart.
constexpr int kFirstCar = 12, kCarSpacing = 25;

int ShipPrice(int order)
{
    return order == 4 ? kSnackPrice : (order == 2 || order == 3) ? kDrinkPrice : kDishPrice;
}

int ShipServingPoints(const sLogRideLevel& level)
{
    int points = 0;
    for (const auto* line : {&level.singles, &level.pairs, &level.cars})
        for (const sLineEntry& e : *line)
            for (int order : {e.orders[0], e.orders[1], e.orders[2]})
                points += order != 0 ? kDeliver + ShipPrice(order) : 0;
    return points;
}

// The first party of a level whose lesson waits for it, ordering what the lesson teaches to
// make: the cola level's pair a cola and a cola with ice, the dessert level's guest the cook's
// dish and then a dessert, the day-dish level's guest the battered dish as the dish of the day,
// the complex-dish level's guest the dish of both stoves.
struct sLessonParty
{
    int level;
    int orders[2]; // a pair when both are given
    int dishOfTheDay;
    bool dessert;
};
const sLessonParty kLessonParties[] = {
    {2, {2, 3}, 0, false},
    {3, {5, 0}, 0, true},
    {4, {kDishOfTheDay, 0}, kDishOfTheDay, false},
    {5, {20, 0}, 0, false},
};

const sLessonParty* LessonParty(int level)
{
    for (const sLessonParty& party : kLessonParties)
        if (party.level == level)
            return &party;
    return nullptr;
}

// The first level is its lesson: one guest for the cook's dish, then a pair, one for each
// stove's, the orders the general tutorial waits for. Without the lesson holding her back the
// pair comes by itself.
void LessonGuests(sLogRideLevel& out)
{
    constexpr int kPairArrival = 40;
    constexpr int kSingleArrival = 2;
    sLineEntry single;
    single.color = 1;
    single.orders[0] = 5;
    AddSingle(out, single, kSingleArrival, 0);
    sLineEntry first, second;
    first.type = 1;
    second.type = 2;
    first.color = second.color = 2;
    first.orders[0] = 14;
    second.orders[0] = 17;
    AddPair(out, first, second, kPairArrival, kSingleArrival);
}

// Every party of the level in arrival order: singles on line 1, pairs on line 2 (the cola
// lesson's pair first, the others from the third party on, so the celebrity lesson's first two
// parties are single). Orders walk the menu with a step of 3, newest dishes soonest; from the
// celebrity level on the second single and every fifth after it is a celebrity.
void ShipGuests(sLogRideLevel& out, int level, const std::vector<int>& menu, int lastArrival)
{
    const sLessonParty* lesson = LessonParty(level);
    const bool lessonPair = lesson && lesson->orders[1] != 0;
    const int pairs = level / 2, parties = 4 + level + pairs;
    std::vector<bool> pair(size_t(parties), false);
    const int firstSpread = lessonPair ? 1 : 0;
    if (lessonPair)
        pair[0] = true;
    for (int j = firstSpread; j < pairs; ++j)
        pair[size_t(2 + (j - firstSpread) * (parties - 2) / std::max(1, pairs - firstSpread))] = true;

    int guest = 0, single = 0, previous = 0;
    const auto entry = [&](int type, int party) {
        sLineEntry e;
        e.type = type;
        e.color = 1 + (guest + level) % 5;
        e.orders[0] = menu[menu.size() - 1 - size_t(guest * 3) % menu.size()];
        if (level >= kDishOfTheDayLevel && guest % 3 == 1)
            e.orders[3] = kDishOfTheDay;
        if (level >= kShipDessertLevel && guest % 4 == 2)
            e.orders[4] = 1;
        if (party == 0 && lesson)
        {
            e.orders[0] = lesson->orders[lessonPair ? guest : 0];
            e.orders[3] = lesson->dishOfTheDay;
            e.orders[4] = lesson->dessert ? 1 : 0;
        }
        ++guest;
        return e;
    };
    for (int party = 0; party < parties; ++party)
    {
        const int at = 2 + party * (lastArrival - 2) / (parties - 1);
        if (pair[size_t(party)])
        {
            const sLineEntry first = entry(1, party);
            AddPair(out, first, entry(2, party), at, previous);
        }
        else
        {
            const bool celebrity = level >= kCelebrityLevel && single % 5 == 1;
            sLineEntry e = entry(celebrity ? 3 : 1 + single % 2, party);
            if (celebrity)
                e.bonus = 1 + (level + single) % 2;
            AddSingle(out, e, at, previous);
            ++single;
        }
        previous = at;
    }
}

// The cars from the car level on: one more each level, two orders from the eighth.
void ShipCars(sLogRideLevel& out, int level, const std::vector<int>& menu, int lastArrival)
{
    if (level < kShipCarLevel)
        return;
    const int cars = level - kShipCarLevel + 1, mostOrders = level >= 8 ? 2 : 1;
    const int spacing = std::max(kCarSpacing, (lastArrival - kFirstCar) / cars);
    out.cars = CarLine(cars, level, kFirstCar, spacing, mostOrders,
                       [&menu](int car, int order) { return menu[size_t(car * 2 + order) % menu.size()]; });
}

} // namespace

sLogRideLevel PirateShipLevel(int level, bool expert)
{
    sLogRideLevel out;
    const std::vector<int> menu = StepMenu(kShipSteps, level, kShipDessert, out.equipment);
    out.seats = level <= 1 ? 2 : level <= 3 ? 4 : 6;
    const int storyTime = 150 + 10 * level;
    // Expert play has 20 s less; every guest still arrives 50 s before the end.
    out.time = storyTime - (expert ? 20 : 0);
    if (level == 1)
        LessonGuests(out);
    else
        ShipGuests(out, level, menu, storyTime - 70);
    ShipCars(out, level, menu, storyTime - 70);
    const int points = ShipServingPoints(out);
    const double share = 0.40 + 0.04 * (level - 1) + (expert ? 0.05 : 0.0);
    out.goal = Tens(points * share);
    out.minGoal = out.goal * 3 / 4;
    out.expert = Tens(points * std::min(1.0, share + (expert ? 0.13 : 0.15)));
    return out;
}

} // namespace makeassets
