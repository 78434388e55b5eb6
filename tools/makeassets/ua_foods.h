// The foods the up-in-the-air minigame throws up, each drawn by its own painter at any size: the
// product pictures, the ticket's icons and the dishes all draw from the same painters. Every food
// has its own outline and colour, so the player tells them apart at a glance.
#pragma once

#include <string>

#include "canvas.h"

namespace makeassets {

// Draws the food centred at (x, y) within a circle of radius r.
using TFoodPainter = void (*)(TCanvas&, float x, float y, float r);

// The painter of the named food; null for a name no painter draws.
TFoodPainter FoodPainter(const std::string& name);

} // namespace makeassets
