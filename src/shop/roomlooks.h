// What the shop's room objects share: their three looks, the tints that go with them and their
// sprites' life in the overlay.
#pragma once

#include "ox/color.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/texture.h"
#include "ox/vectors.h"

namespace room_looks {

constexpr int kBase = 0;     // before the purchase, dimmed
constexpr int kBlink = 1;    // its button hovered or disabled, full brightness
constexpr int kUpgraded = 2; // bought

// The look of nothing: a step whose thing the room does not have shows it before the purchase.
constexpr const char* kNoLook = "ui/empty";

// The base look at half brightness; the blink look at full. The alpha of a tint does not change
// drawing: the sprite's own alpha does.
inline const VT51::TColor kDimmed(0.5f, 0.5f, 0.5f, 1.0f);
inline const VT51::TColor kBright(1.0f, 1.0f, 1.0f, 0.0f);

inline bool IsLook(int state)
{
    return state == kBase || state == kBlink || state == kUpgraded;
}

// The textures of the three looks (an empty name gives the empty texture "ui/empty").
void Fetch(VT51::TTexturePtr (&looks)[3], const VT51::str& base, const VT51::str& blink, const VT51::str& upgraded);
// The translation of the sprite's placement.
void MoveTo(VT51::TSprite& sprite, const VT51::TVec2& position);
// Into the overlay, when it exists.
void AddToOverlay(const VT51::TSpritePtr& sprite);
// The overlay re-sorts by layer before it next draws.
void MarkOverlayForSorting();

} // namespace room_looks
