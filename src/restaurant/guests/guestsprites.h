// Sprite writes the guests, their bubbles, items and seats share.
#pragma once

#include "ox/sprite.h"

namespace guests {

// The sprite's transform takes a uniform scale; its translation stays.
void SetUniformScale(VT51::TSprite& sprite, float scale);
// Sets or clears the horizontal mirror flag.
void SetMirrored(VT51::TSprite& sprite, bool mirrored);

} // namespace guests
