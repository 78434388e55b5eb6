// Sprite writes and effects the guests, cars, their bubbles, items and seats share.
#pragma once

#include "ox/animatedsprite.h"
#include "ox/animatedtexture.h"
#include "ox/color.h"
#include "ox/random.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/fxsupport.h"

namespace guests {

// The sprite's transform takes a uniform scale; its translation stays.
using fx::SetUniformScale;
// The tint of a guest colour's mask: 0 grey, 1 red, 2 green, 3 blue, 4 yellow, 5 purple, 6
// turquoise; false (tint untouched) for any other colour.
bool ColorTint(int color, VT51::TColor& tint);
// Sets or clears the horizontal mirror flag.
using fx::SetMirrored;
// A mood gain sends this many hearts, one every spacing seconds.
constexpr int kHeartsPerGain = 3;
constexpr float kHeartSpacing = 0.2f;
// One heart of a mood gain rising near the position (x spread by 20 pixels either way), on one of
// the three heart curves, both drawn from the generator.
// The layer hearts rise on unless a guest gives her own (under her order bubble).
constexpr int kHeartLayer = 900;
void RiseHeart(VT51::TRandom& random, VT51::TVec2 position, int layer = kHeartLayer);
// The named animation from the resource manager; null for an empty name or without a manager.
VT51::TAnimatedTexturePtr Picture(const VT51::str& name);
// A hidden sprite on the layer, running on the game clock.
VT51::TAnimatedSpritePtr HiddenSprite(int layer);
// The two ear-steam clouds of an angry guest or driver show and play their "main" timeline.
void PuffSteam(VT51::TAnimatedSprite& left, VT51::TAnimatedSprite& right);

} // namespace guests
