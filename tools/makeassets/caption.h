// A 3 x 5 pixel block font (lower-case letters, digits, '_' and '.'), each font pixel drawn as a
// square of the given size: small words printed on a picture. No picture of the game's pack
// prints its own file name with it: the pack's check renders every picture's name in this font
// and looks for it in the picture.
#pragma once

#include <string>

#include "canvas.h"

namespace makeassets {

// The width the text takes at that pixel size.
float CaptionWidth(const std::string& text, float pixel);
// The text with its top left corner at (x, y), on a backing box of the backing colour.
void Caption(TCanvas& canvas, float x, float y, const std::string& text, float pixel, TRgba ink, TRgba backing);
} // namespace makeassets
