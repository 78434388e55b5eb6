// TDrawSpec: the placement of one sprite or texture draw - its transform, centre, tint,
// alpha, source rectangle, flag bits and blend mode. Sprite trees compose a child's spec with
// its parent's on the way down (GetRelative); textures turn a composed spec into a quad
// (TTexture::GetRenderVerts). A plain value, copied freely; building one allocates nothing.
#pragma once

#include "ox/color.h"
#include "ox/matrix.h"
#include "ox/rect.h"
#include "ox/vectors.h"

#include <cstdint>

namespace VT51 {

class TDrawSpec
{
public:
    // Flag bits. Only the two mirror bits pass from a parent to its children.
    enum EFlags : uint32_t
    {
        kMirrorHorizontal = 1,
        kMirrorVertical = 2,
        kSourceRect = 4,     // draw only mSrcRect (its size replaces the texture's)
        kCenterGiven = 8,    // mCenter lies at the transform's origin; otherwise the image is centred there
        kMirrorInPlace = 16, // mirror within the image's own rectangle instead of about the origin
        kRotated = 32,       // mSrcRect is stored turned a quarter in the texture
        kInheritedFlags = kMirrorHorizontal | kMirrorVertical,
    };
    // Blend mode that takes whatever the shared 2D effect holds.
    static constexpr int32_t kInheritBlend = -1;

    // Identity transform, uniformly scaled when scale is not exactly 1, then moved to the
    // position; centre (0, 0); white tint; no source rectangle; inherited blend mode.
    explicit TDrawSpec(const TVec2& position = TVec2(), float alpha = 1.0f, float scale = 1.0f, uint32_t flags = 0);
    TDrawSpec(const TDrawSpec&) = default;
    TDrawSpec& operator=(const TDrawSpec&) = default;

    // This (a child's) spec placed inside the parent's: the child's transform applied first,
    // alphas multiplied, the parent's mirror bits toggling the child's, an inherited blend
    // mode taken from the parent. Tint, centre and source rectangle stay the child's.
    TDrawSpec GetRelative(const TDrawSpec& parent) const;

    TMat3 mMatrix; // row vectors; translation in row 2
    TVec2 mCenter; // with kCenterGiven: the image point placed at the origin
    TColor mTint;  // red, green and blue colour the quad; the quad's alpha is mAlpha
    float mAlpha;
    TRect mSrcRect; // with kSourceRect: texture pixels {left, top, right, bottom}
    uint32_t mFlags;
    int32_t mBlendMode; // a TEffect blend mode, or kInheritBlend
};

} // namespace VT51
