/*
 * Composes a sprite's draw spec with those of its parents and gives the result, with the texture,
 * to TPictureQuad. PictureBounds returns that quad's bounds, while PictureCovers turns the point
 * into a share of the picture and asks the picture mask about that spot.
 */
#include "toolkit/picturehit.h"

#include "ox/animatedsprite.h"
#include "ox/texture.h"
#include "toolkit/picturemask.h"
#include "toolkit/picturequad.h"

using namespace VT51;

namespace {

// The placement the sprite's parents give it: theirs composed from the top down.
TDrawSpec PlacementOfParents(const TSprite& sprite)
{
    const TSprite* parent = sprite.GetParent();
    return parent ? parent->mDrawSpec.GetRelative(PlacementOfParents(*parent)) : TDrawSpec(TVec2(0.0f, 0.0f));
}

} // namespace

TRect PictureBounds(TSprite& sprite)
{
    const TTexturePtr texture = sprite.GetTexture();
    // One hidden ancestor is enough to hide the picture, so the whole chain is walked.
    for (const TSprite* shown = &sprite; shown; shown = shown->GetParent())
        if (!texture || !shown->IsVisible())
            return TRect(0, 0, 0, 0);
    const TPictureQuad quad(*texture, sprite.mDrawSpec.GetRelative(PlacementOfParents(sprite)));
    return quad.Drawn() ? quad.Bounds() : TRect(0, 0, 0, 0);
}

bool PictureCovers(TSprite& sprite, const TPoint& point)
{
    const TTexturePtr texture = sprite.GetTexture();
    if (!texture)
        return false;
    for (const TSprite* shown = &sprite; shown; shown = shown->GetParent())
        if (!shown->IsVisible())
            return false;
    // The picture's pixel under the tapped pixel's centre, wherever the renderer's quad puts it.
    const TDrawSpec spec = sprite.mDrawSpec.GetRelative(PlacementOfParents(sprite));
    float u = 0.0f, v = 0.0f;
    if (!TPictureQuad(*texture, spec).PlaceOf(point.x, point.y, u, v))
        return false;
    const auto* animated = dynamic_cast<const TAnimatedSprite*>(&sprite);
    // The rectangle counts only while its flag is set; without it the mask test takes the whole
    // picture or frame.
    const TRect* source = (spec.mFlags & TDrawSpec::kSourceRect) ? &spec.mSrcRect : nullptr;
    return PictureDrawnAt(*texture, animated ? animated->GetCurrentFrame() : -1, source, u, v);
}
