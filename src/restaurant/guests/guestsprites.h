// Sprite writes and effects the guests, cars, their bubbles, items and seats share.
#pragma once

#include "ox/random.h"
#include "ox/sprite.h"
#include "ox/vectors.h"

namespace guests {

// The sprite's transform takes a uniform scale; its translation stays.
void SetUniformScale(VT51::TSprite& sprite, float scale);
// Sets or clears the horizontal mirror flag.
void SetMirrored(VT51::TSprite& sprite, bool mirrored);
// One heart of a mood gain rising near the position (x spread by 20 pixels either way), on one of
// the three heart curves, both drawn from the generator.
void RiseHeart(VT51::TRandom& random, VT51::TVec2 position);

} // namespace guests
