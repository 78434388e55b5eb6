// The shop's pictures and sounds: the room looks and button icons (with their greyed "_d" twins)
// of the first two worlds' upgrades, the entry frames, the borders around the preview, the log
// ride's centre table, and the tap, press and purchase sounds.
#pragma once

#include <string>

namespace makeassets {

bool ShopPack();
// The elements of a restaurant's interior file that place the shop's borders around its preview.
const char* ShopInteriorBorders();
// The room looks and button icons of one more restaurant world (its folder name, as under
// "shop/"): the looks and icons every world has and the restaurant kitchen's looks (stoves,
// jukebox, chili, holders, bakeware), as the log ride has them, and the centre table its room
// preview stands under the primus.
bool ShopWorldPack(const std::string& world);

} // namespace makeassets
