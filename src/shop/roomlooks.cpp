/*
 * Loads the textures of a room object's three looks, and moves and layers its sprites; the overlay
 * calls do nothing while no sprite holder exists.
 */
#include "shop/roomlooks.h"

#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace room_looks {

void Fetch(TTexturePtr (&looks)[3], const str& base, const str& blink, const str& upgraded)
{
    looks[kBase] = fx::Texture(base);
    looks[kBlink] = fx::Texture(blink);
    looks[kUpgraded] = fx::Texture(upgraded);
}

void MoveTo(TSprite& sprite, const TVec2& position)
{
    // Row 2 of the matrix is the translation, so scale and rotation in the other rows stay as they
    // were.
    sprite.mDrawSpec.mMatrix[2].x = position.x;
    sprite.mDrawSpec.mMatrix[2].y = position.y;
}

void AddToOverlay(const TSpritePtr& sprite)
{
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(sprite);
}

void MarkOverlayForSorting()
{
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
}

} // namespace room_looks
