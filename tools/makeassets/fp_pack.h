// The flip-the-plate minigame's pictures (the plates of each world it runs in, their shadow,
// selection ring and combo timer, the time bar, the bonus heart, the table backgrounds), its
// sounds and the curves of its count-down and time-up texts.
#pragma once

#include <functional>
#include <string>

#include "canvas.h"

namespace makeassets {

// The plate types of every world.
constexpr int kFlipThePlateTypes = 4;

// Draws the world's plate of the type (each type has its own china in the world's colours) with
// the dish that dish paints on it (its middle at 56, 56), as "plate_<type>".
bool SaveFlipThePlatePlate(const std::string& world, int type, const std::function<void(TCanvas&)>& dish);

bool FlipThePlatePack();

} // namespace makeassets
