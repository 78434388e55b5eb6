// The pirate ship's foods as a refusal note names them: the foods an item code shows (a dish's
// parts, a cola with ice's cola and ice), and those an order has that a held item lacks, as tags
// for FoodName ("food_" and the tag in the string table).
//
//   psdish::FoodTags(1011100);           // {"rice", "fish", "meat", "souse_red"}
//   psdish::LackingTags(1011100, 1100);  // {"rice", "fish", "souse_red"}
#pragma once

#include <vector>

namespace psdish {

// The foods of the code in the order a player names them: a dish's centre, right and left parts,
// then its sauce (it goes on top); a simple food or drink its own; nothing for the bare plate,
// dirty dishes, raw or burnt food and tools.
std::vector<const char*> FoodTags(int code);
// The foods of the order the held item does not show: of a dish, the parts it still needs; of a
// cola with ice, the ice a cola lacks or the cola an ice glass lacks.
std::vector<const char*> LackingTags(int order, int held);

} // namespace psdish
