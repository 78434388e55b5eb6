// Small printed names on pictures: a 3 x 5 pixel block font (lower-case letters, digits, '_'
// and '.'), each font pixel drawn as a square of the given size, so any picture can carry its
// own name readably.
#pragma once

#include <string>

#include "canvas.h"

namespace makeassets {

// The see-through white box most printed names sit on.
inline const TRgba kNameBacking{255, 255, 255, 200};

// The width the text takes at that pixel size.
float CaptionWidth(const std::string& text, float pixel);
// The text with its top left corner at (x, y), on a backing box of the backing colour.
void Caption(TCanvas& canvas, float x, float y, const std::string& text, float pixel, TRgba ink, TRgba backing);
// The text centred on x, its bottom at y.
void CaptionCentred(TCanvas& canvas, float x, float bottom, const std::string& text, float pixel, TRgba ink,
                    TRgba backing);

} // namespace makeassets
