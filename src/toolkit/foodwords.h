// Foods named as the player reads them on a refusal note, in every world: a food's name from its
// tag ("food_" and the tag in the string table), and a list of them joined by "refusal_and"
// ("the rice and the red sauce": the note's own text puts the first "the").
//
//   LocalString("refusal_not_finished", FoodList({FoodName("rice"), FoodName("souse_red")}));
#pragma once

#include <vector>

#include "ox/str.h"

// The string "food_<tag>"; the tag itself where the table has none.
VT51::str FoodName(const VT51::str& tag);

// The names in their order, joined: "a", "a and the b", "a and the b and the c"; empty for none.
VT51::str FoodList(const std::vector<VT51::str>& names);
