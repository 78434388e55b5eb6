// What every world's level plans share: the table of what each level adds to the kitchen, read
// into a level's menu and "is_" attributes, the placing of parties on the guest lines, the line of
// drive-up cars, and the rounding of goals.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "log_ride_plan.h"

namespace makeassets {

// The levels of a world, each with its step.
constexpr int kWorldLevels = 10;

// What one level adds to the kitchen ("is_" keys with the upgrade level they raise), with the
// dishes (order numbers) this makes possible. Every level keeps what the levels before it had;
// a key given again raises its upgrade further.
struct sLevelStep
{
    std::vector<std::pair<const char*, int>> equipment;
    std::vector<int> newDishes;
};

// The dishes of level n (steps 1 to n) in the order the steps added them, without the dessert
// (a wish, never an order of its own); its "is_" attributes, each key once with its highest
// level and a leading blank, are appended to equipment.
std::vector<int> StepMenu(std::span<const sLevelStep> steps, int level, int dessert, std::string& equipment);

// The cars of a level: the first after first seconds, the others spacing seconds apart, in two
// kinds and the colours after the level's; car n orders 1 + n % mostOrders dishes, its k-th
// being dish(n, k).
std::vector<sLineEntry> CarLine(int cars, int level, int first, int spacing, int mostOrders,
                                const std::function<int(int car, int order)>& dish);

// Puts a party arriving at second `at` (the party before it at second `previous`) on its line:
// one guest on line 1; two on line 2, the first entry counting both.
void AddSingle(sLogRideLevel& out, sLineEntry guest, int at, int previous);
void AddPair(sLogRideLevel& out, sLineEntry first, sLineEntry second, int at, int previous);

// Points rounded down to a multiple of 10.
int Tens(double points);

} // namespace makeassets
