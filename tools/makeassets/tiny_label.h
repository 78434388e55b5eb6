// A 3x5 block font for printing a picture's name small on it, so that a screenshot tells which
// texture is drawn where. Lower-case letters, digits, '_' and '-'; anything else is a gap.
#pragma once

#include <string>

#include "canvas.h"

namespace makeassets {

// Width in pixels of the text drawn with cells of `cell` pixels (4 cells per character).
float TinyLabelWidth(const std::string& text, float cell);

// Draws the text with its top-left corner at (x, y), each font dot a square of `cell` pixels,
// on a dark backing strip so it reads over any colour.
void TinyLabel(TCanvas& canvas, float x, float y, const std::string& text, float cell, TRgba colour);

// The text centred horizontally on cx.
void TinyLabelCentred(TCanvas& canvas, float cx, float y, const std::string& text, float cell, TRgba colour);

} // namespace makeassets
