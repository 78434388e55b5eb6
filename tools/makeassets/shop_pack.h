// The shop's pictures and sounds: the room looks and button icons (with their greyed "_d" twins)
// of the first two worlds' upgrades, the entry frames, the borders around the preview, the log
// ride's centre table, and the tap, press and purchase sounds.
#pragma once

namespace makeassets {

bool ShopPack();
// The elements of a restaurant's interior file that place the shop's borders around its preview.
const char* ShopInteriorBorders();

} // namespace makeassets
