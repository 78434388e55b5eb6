#include "restaurant/guests/guestsprites.h"

#include "ox/drawspec.h"

using namespace VT51;

namespace guests {

void SetUniformScale(TSprite& sprite, float scale)
{
    TMat3& matrix = sprite.mDrawSpec.mMatrix;
    matrix[0] = TVec3(scale, 0.0f, 0.0f);
    matrix[1] = TVec3(0.0f, scale, 0.0f);
}

void SetMirrored(TSprite& sprite, bool mirrored)
{
    uint32_t& flags = sprite.mDrawSpec.mFlags;
    flags = mirrored ? flags | TDrawSpec::kMirrorHorizontal : flags & ~uint32_t(TDrawSpec::kMirrorHorizontal);
}

} // namespace guests
