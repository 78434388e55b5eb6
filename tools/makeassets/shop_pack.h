// The shop's pictures and sounds: the button icons (with their greyed "_d" twins) of the first two
// worlds' upgrades, the entry frames, the borders around the preview, the log ride's centre table,
// and the tap, press and purchase sounds. The room looks are the levels' pictures (shop_looks.h).
#pragma once

#include <string>

namespace makeassets {

bool ShopPack();
// The elements of a restaurant's interior file that place the shop's borders around its preview.
const char* ShopInteriorBorders();
// The button icons of one more restaurant world (its folder name, as under "shop/") and the
// centre table of its room preview, its level's own.
bool ShopWorldPack(const std::string& world);

} // namespace makeassets
