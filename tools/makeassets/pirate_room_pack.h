// The pirate ship's room (world 1): its interior pictures for every upgrade level, the fresh
// boxes of the centre counter and "config/pirate_ship/interior.xml".
#pragma once

#include "canvas.h"

namespace makeassets {

// The galley's wall and deck pictures' sizes.
constexpr int kGalleyWallW = 1024, kGalleyWallH = 170;
constexpr int kGalleyDeckW = 1024, kGalleyDeckH = 598;

// Draw the galley's wall (planks, ribs, portholes onto the sea) and its deck as the room shows
// them at the hull's and the deck's upgrade level 1 to 3, from (0, 0).
void PaintGalleyWall(TCanvas& c, int level);
void PaintGalleyDeck(TCanvas& c, int level);

bool PirateRoomPack();

} // namespace makeassets
