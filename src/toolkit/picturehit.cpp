#include "toolkit/picturehit.h"

using namespace VT51;

namespace {

// The placement the sprite's parents give it: theirs composed from the top down.
TDrawSpec PlacementOfParents(const TSprite& sprite)
{
    const TSprite* parent = sprite.GetParent();
    return parent ? parent->mDrawSpec.GetRelative(PlacementOfParents(*parent)) : TDrawSpec(TVec2(0.0f, 0.0f));
}

} // namespace

bool PictureCovers(TSprite& sprite, const TPoint& point)
{
    if (!sprite.GetTexture())
        return false;
    for (const TSprite* shown = &sprite; shown; shown = shown->GetParent())
        if (!shown->IsVisible())
            return false;
    const TRect drawn = sprite.GetRect(PlacementOfParents(sprite), 0);
    return point.x >= drawn.left && point.x < drawn.right && point.y >= drawn.top && point.y < drawn.bottom;
}
