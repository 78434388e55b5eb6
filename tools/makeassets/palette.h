// The colours most pictures share: the outline ink, the cream of panels, the gold of stars and
// rims, the whites, the woods and the brass; and the blends between colours. A pack with a look of
// its own keeps its own colours instead.
#pragma once

#include <cmath>
#include <cstdint>

#include "canvas.h"

namespace makeassets {

inline const TRgba kInk{40, 30, 60, 255};
inline const TRgba kCream{250, 240, 215, 255};
inline const TRgba kGold{245, 190, 60, 255};
// A warm white (cloths, plates, aprons) and the pure white of highlights.
inline const TRgba kWhite{250, 250, 245, 255};
inline const TRgba kPureWhite{255, 255, 255, 255};
inline const TRgba kWood{150, 95, 50, 255};
inline const TRgba kDarkWood{95, 55, 30, 255};
inline const TRgba kBrass{215, 170, 70, 255};

// The colour t of the way from a to b (alpha too), rounded.
inline TRgba Mix(TRgba a, TRgba b, float t)
{
    auto channel = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// The colour darkened by the fraction `by` (0 keeps it, 1 is black); alpha kept.
inline TRgba Shade(TRgba colour, float by)
{
    auto channel = [by](uint8_t c) { return uint8_t(std::lround(c * (1.0f - by))); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

} // namespace makeassets
