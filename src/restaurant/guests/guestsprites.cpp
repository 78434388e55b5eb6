/*
 * Writes scale and mirroring straight into a sprite's draw spec, and spawns the heart effect with
 * random numbers from the caller's generator.
 */
#include "restaurant/guests/guestsprites.h"

#include "ox/drawspec.h"
#include "ox/str.h"
#include "toolkit/curveeffects.h"

using namespace VT51;

namespace guests {

void SetUniformScale(TSprite& sprite, float scale)
{
    TMat3& matrix = sprite.mDrawSpec.mMatrix;
    // Both rows are replaced whole, so rotation or skew held there is lost.
    matrix[0] = TVec3(scale, 0.0f, 0.0f);
    matrix[1] = TVec3(0.0f, scale, 0.0f);
}

void SetMirrored(TSprite& sprite, bool mirrored)
{
    uint32_t& flags = sprite.mDrawSpec.mFlags;
    flags = mirrored ? flags | TDrawSpec::kMirrorHorizontal : flags & ~uint32_t(TDrawSpec::kMirrorHorizontal);
}

void RiseHeart(TRandom& random, TVec2 position)
{
    const float r = random.RandFloat();
    // 0.2 gives curve 2, 0.5 curve 1 and 0.8 curve 3.
    const int curve = r < 0.3f ? 2 : (r < 0.6f ? 1 : 3);
    position.x += random.RandFloat() * 40.0f - 20.0f;
    new TVLFXHippieHeart(position, str::getFormatted("config/curves/fx_hippie_heart%d.xml", curve)); // the pool owns it
}

} // namespace guests
