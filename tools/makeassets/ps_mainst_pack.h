// The pirate ship's main cooking stations: the left pots of oil and the right grill pans, every
// station's body in its plain and upgraded look, the bakeware, lids, the oil, the food as it lies
// in the pot or pan, and the glow curves of the stoves (their effects are the effects pack's).
#pragma once

namespace makeassets {

// The folders of the left and right stations, which also hold what the stations show while they work.
constexpr const char* kMainLeftFolder = "restaurants/pirate_ship/objects/main_left/";
constexpr const char* kMainRightFolder = "restaurants/pirate_ship/objects/main_right/";

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool PsMainStationsPack();

} // namespace makeassets
