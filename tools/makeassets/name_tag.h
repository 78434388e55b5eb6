// A picture's name printed small on it, so that a screenshot tells which picture is which: a
// dark plate with light letters of a 3 x 5 pixel font (a-z, 0-9, "_", "/", "."), each font
// pixel drawn 2 x 2.
#pragma once

#include <string>

#include "canvas.h"

namespace makeassets {

// The plate's size for the name.
float NameTagWidth(const std::string& name);
constexpr float kNameTagHeight = 14;
// The plate with its top left corner at (x, y).
void NameTag(TCanvas& canvas, float x, float y, const std::string& name);

} // namespace makeassets
