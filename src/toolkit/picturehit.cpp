#include "toolkit/picturehit.h"

#include <cmath>

#include "ox/animatedsprite.h"
#include "ox/texture.h"
#include "toolkit/picturemask.h"

using namespace VT51;

namespace {

// The placement the sprite's parents give it: theirs composed from the top
// down.
TDrawSpec PlacementOfParents(const TSprite& sprite)
{
    const TSprite* parent = sprite.GetParent();
    return parent ? parent->mDrawSpec.GetRelative(PlacementOfParents(*parent)) : TDrawSpec(TVec2(0.0f, 0.0f));
}

} // namespace

bool PictureCovers(TSprite& sprite, const TPoint& point)
{
    const TTexturePtr texture = sprite.GetTexture();
    if (!texture)
        return false;
    for (const TSprite* shown = &sprite; shown; shown = shown->GetParent())
        if (!shown->IsVisible())
            return false;
    // The quad the renderer draws, its corners in the picture's order (top left,
    // top right, bottom right, bottom left) wherever moving, scaling, mirroring
    // and turning put them.
    const TDrawSpec spec = sprite.mDrawSpec.GetRelative(PlacementOfParents(sprite));
    TVec2 corners[4];
    texture->GetRenderVerts(spec, corners, nullptr);
    const TVec2 across = corners[1] - corners[0], down = corners[3] - corners[0];
    const float area = across.x * down.y - across.y * down.x;
    if (std::abs(area) < 1e-3f)
        return false;
    // The tapped pixel's centre as a share of the way across and down the
    // picture.
    const TVec2 at(float(point.x) + 0.5f - corners[0].x, float(point.y) + 0.5f - corners[0].y);
    const float u = (at.x * down.y - at.y * down.x) / area;
    const float v = (across.x * at.y - across.y * at.x) / area;
    if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f)
        return false;
    const auto* animated = dynamic_cast<const TAnimatedSprite*>(&sprite);
    const TRect* source = (spec.mFlags & TDrawSpec::kSourceRect) ? &spec.mSrcRect : nullptr;
    return PictureDrawnAt(*texture, animated ? animated->GetCurrentFrame() : -1, source, u, v);
}
