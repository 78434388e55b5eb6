/*
 * Builds the parts of a level plan: the menu and attributes from the step table, and the guest and
 * car entries. AddSingle and AddPair only append, so the caller sets the order of arrivals and
 * passes the previous party's second.
 */
#include "level_steps.h"

#include <algorithm>

namespace makeassets {

std::vector<int> StepMenu(std::span<const sLevelStep> steps, int level, int dessert, std::string& equipment)
{
    std::vector<int> menu;
    // A vector, not a map, so the attributes come out in the order the steps first name them.
    std::vector<std::pair<std::string, int>> keys;
    for (int step = 0; step < level && step < int(steps.size()); ++step)
    {
        for (const auto& [key, value] : steps[size_t(step)].equipment)
        {
            const auto same = std::find_if(keys.begin(), keys.end(), [&key = key](const auto& k) { return k.first == key; });
            if (same == keys.end())
                keys.emplace_back(key, value);
            else
                same->second = std::max(same->second, value);
        }
        for (int dish : steps[size_t(step)].newDishes)
            if (dish != dessert)
                menu.push_back(dish);
    }
    for (const auto& [key, value] : keys)
        equipment += " " + key + "=\"" + std::to_string(value) + "\"";
    return menu;
}

std::vector<sLineEntry> CarLine(int cars, int level, int first, int spacing, int mostOrders,
                                const std::function<int(int car, int order)>& dish)
{
    std::vector<sLineEntry> line;
    for (int car = 0; car < cars; ++car)
    {
        sLineEntry e;
        e.type = 1 + car % 2;
        // Colours run from 1 to 5: car 3 of level 4 gets 1 + 7 % 5 = 3.
        e.color = 1 + (car + level) % 5;
        e.absTime = first + car * spacing;
        e.time = car == 0 ? first : spacing;
        // mostOrders must be 1 to 5, as it divides here and an entry holds five orders.
        for (int order = 0; order < 1 + car % mostOrders; ++order)
            e.orders[order] = dish(car, order);
        line.push_back(e);
    }
    return line;
}

void AddSingle(sLogRideLevel& out, sLineEntry guest, int at, int previous)
{
    guest.absTime = at;
    guest.time = at - previous;
    out.singles.push_back(guest);
}

void AddPair(sLogRideLevel& out, sLineEntry first, sLineEntry second, int at, int previous)
{
    // Only the first entry takes the delay and the count of two; the second keeps its own.
    first.count = 2;
    first.absTime = second.absTime = at;
    first.time = at - previous;
    out.pairs.push_back(first);
    out.pairs.push_back(second);
}

int Tens(double points)
{
    // The cast drops the fraction, the division the last digit: 1239.7 gives 1239, then 1230.
    return int(points) / 10 * 10;
}

} // namespace makeassets
