#include "level_steps.h"

#include <algorithm>

namespace makeassets {

std::vector<int> StepMenu(std::span<const sLevelStep> steps, int level, std::string& equipment)
{
    std::vector<int> menu;
    std::vector<std::pair<std::string, int>> keys;
    for (int step = 0; step < level && step < int(steps.size()); ++step)
    {
        for (const auto& [key, value] : steps[size_t(step)].equipment)
        {
            const auto same = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == key; });
            if (same == keys.end())
                keys.emplace_back(key, value);
            else
                same->second = std::max(same->second, value);
        }
        for (int dish : steps[size_t(step)].newDishes)
            if (dish != 1)
                menu.push_back(dish);
    }
    for (const auto& [key, value] : keys)
        equipment += " " + key + "=\"" + std::to_string(value) + "\"";
    return menu;
}

int Tens(double points)
{
    return int(points) / 10 * 10;
}

} // namespace makeassets
