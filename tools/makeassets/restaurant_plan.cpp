#include "restaurant_plan.h"

#include <algorithm>
#include <vector>

namespace makeassets {
namespace {

// The first level with dessert, and with cars.
constexpr int kDessertLevel = 4, kCarLevel = 3;

bool IsDrink(const sOrderPrices& prices, int order)
{
    return order >= prices.firstDrink && order <= prices.lastDrink;
}

int Price(const sOrderPrices& prices, int order)
{
    if (prices.snackOrder != 0 && order == prices.snackOrder)
        return prices.snack;
    return IsDrink(prices, order) ? prices.drink : prices.dish;
}

// The points of serving every scheduled guest and car order once at combo 1 with the world's
// prices: the delivery and the order's price, without tips, clearing or colour bonuses. The goals
// are shares of these.
int ServingPoints(const sOrderPrices& prices, const sLogRideLevel& level)
{
    int points = 0;
    for (const auto* line : {&level.singles, &level.pairs})
        for (const sLineEntry& e : *line)
            points += prices.deliver + Price(prices, e.orders[0]);
    for (const sLineEntry& car : level.cars)
        for (int order : car.orders)
            points += order != 0 ? prices.deliver + Price(prices, order) : 0;
    return points;
}

// What each guest of a level orders first, in arrival order.
class TFirstOrders
{
public:
    TFirstOrders(const sRestaurantWorld& world, const std::vector<int>& menu)
        : mDrinkGuest(world.guests.drinkGuest)
    {
        for (int order : menu)
            (mDrinkGuest >= 0 && IsDrink(world.prices, order) ? mDrinks : mDishes).push_back(order);
        // A menu of drinks alone (or of no drink) leaves every guest ordering from the whole menu.
        if (mDishes.empty() || mDrinks.empty())
        {
            mDishes = menu;
            mDrinkGuest = -1;
        }
    }

    int operator()(int guest) const
    {
        if (guest % 3 == mDrinkGuest)
            return mDrinks[size_t(guest / 3) % mDrinks.size()];
        return mDishes[size_t(guest * 5) % mDishes.size()];
    }

private:
    int mDrinkGuest;
    std::vector<int> mDishes, mDrinks;
};

// Every guest of the level, in arrival order: single parties on line 1, pairs on line 2. The
// first two parties are single; a celebrity comes third, a female celebrity from the second
// level on fifth, and where the world has generous guests every seventh single from their level
// on is one and orders twice; phone guests and big eaters come as the world's rules say.
void Guests(sLogRideLevel& out, const sRestaurantWorld& world, int level, const std::vector<int>& menu,
            int lastArrival)
{
    const sGuestRules& rules = world.guests;
    const int singles = rules.firstSingles + level, pairs = 2 + level / 2, parties = singles + pairs;
    std::vector<int> dishOfTheDay;
    for (int order : world.dishOfTheDayOrders)
        if (std::find(menu.begin(), menu.end(), order) != menu.end())
            dishOfTheDay.push_back(order);
    std::vector<bool> pair(size_t(parties), false);
    for (int j = 0; j < pairs; ++j)
        pair[size_t(2 + j * (parties - 2) / pairs)] = true;

    const TFirstOrders firstOrder(world, menu);
    int guest = 0, single = 0, previous = 0;
    const auto entry = [&](int type) {
        sLineEntry e;
        e.type = type;
        e.color = 1 + (guest + rules.colourTurn * level) % 5;
        e.orders[0] = firstOrder(guest);
        // A world's first level follows no minigame, so it has no dish of the day to offer.
        if (level >= 2 && guest % 3 == rules.dishOfTheDayGuest && !dishOfTheDay.empty())
            e.orders[3] = dishOfTheDay[size_t(guest / 3) % dishOfTheDay.size()];
        if (level >= kDessertLevel && guest % 4 == rules.dessertGuest)
            e.orders[4] = 1; // on a guest line the fifth order only wishes a dessert
        ++guest;
        return e;
    };
    for (int party = 0; party < parties; ++party)
    {
        const int at = 2 + party * (lastArrival - 2) / (parties - 1);
        if (pair[size_t(party)])
        {
            const sLineEntry first = entry(2);
            AddPair(out, first, entry(2), at, previous);
        }
        else
        {
            const bool celebrity = single == 2, female = single == 4 && level >= 2;
            const bool generous = rules.generousLevel != 0 && level >= rules.generousLevel && single % 7 == 6;
            const bool phone = rules.phoneLevel != 0 && level >= rules.phoneLevel &&
                               (single % 4 == 3 || (level == rules.phoneLevel && single == 0));
            const int ordinary = level >= rules.bigEaterLevel ? 1 + single % 2 : 2;
            sLineEntry e = entry(celebrity ? 3 : female ? 4 : generous ? 5 : phone ? rules.phoneType : ordinary);
            if (celebrity || female)
                e.bonus = 1 + level % 2;
            if (generous)
                e.orders[1] = menu[size_t(single) % menu.size()];
            AddSingle(out, e, at, previous);
            ++single;
        }
        previous = at;
    }
}

// The cars from the third level on: one more each level, with up to three orders later on.
void Cars(sLogRideLevel& out, const sCarRules& rules, int level, const std::vector<int>& menu, int lastArrival)
{
    if (level < kCarLevel)
        return;
    const int cars = level - 1, mostOrders = std::min(3, 1 + (level - kCarLevel) / 3);
    const int spacing = std::max(20, (lastArrival - rules.first) / cars);
    out.cars = CarLine(cars, level, rules.first, spacing, mostOrders,
                       [&menu, &rules, dish = level + rules.dishStart](int, int) mutable {
                           return menu[size_t(dish++ * rules.dishStep) % menu.size()];
                       });
}

// The tutorial holds the clock, so the guests after the ones it waits for come once it is over.
void TutorialLevel(sLogRideLevel& out, const sRestaurantWorld& world)
{
    const sTutorialGuests& tutorial = world.tutorial;
    out.equipment += tutorial.equipment;
    int previous = 0;
    for (size_t guest = 0; guest < tutorial.arrivals.size() && guest < tutorial.orders.size(); ++guest)
    {
        sLineEntry e;
        e.type = tutorial.guestType != 0 ? tutorial.guestType : 1 + int(guest) % 2;
        e.color = 1 + int(guest) % 5;
        e.orders[0] = tutorial.orders[guest];
        AddSingle(out, e, tutorial.arrivals[guest], previous);
        previous = tutorial.arrivals[guest];
    }
    out.time = tutorial.time;
    const int points = ServingPoints(world.prices, out);
    out.goal = Tens(points * 2 / 3.0);
    out.minGoal = out.goal * 3 / 4;
    out.expert = points;
}

} // namespace

sLogRideLevel RestaurantLevel(const sRestaurantWorld& world, int level, bool expert)
{
    sLogRideLevel out;
    const std::vector<int> menu = StepMenu(world.steps, level, world.dessertOrder, out.equipment);
    const sShiftRules& shift = world.shift;
    out.seats = level <= shift.fourSeatLevels ? 4 : 6;
    if (level == 1 && !expert && !world.tutorial.arrivals.empty())
    {
        TutorialLevel(out, world);
        return out;
    }
    const int storyTime = shift.baseTime + 10 * level;
    out.time = storyTime - (expert ? 20 : 0);
    Guests(out, world, level, menu, storyTime - shift.lastArrivalBeforeEnd);
    Cars(out, world.cars, level, menu, storyTime - shift.lastArrivalBeforeEnd);
    const int points = ServingPoints(world.prices, out);
    const double share = shift.firstShare + 0.045 * (level - 1) + (expert ? 0.05 : 0.0);
    out.goal = Tens(points * share);
    out.minGoal = out.goal * 3 / 4;
    out.expert = Tens(points * std::min(1.0, share + (expert ? shift.expertGoalShare : 0.15)));
    return out;
}

} // namespace makeassets
