/*
 * Builds a sprite's placement and look, and composes them with its parent's so that nested sprites
 * move, fade and blend together.
 */
#include "ox/drawspec.h"

namespace VT51 {

TDrawSpec::TDrawSpec(const TVec2& position, float alpha, float scale, uint32_t flags)
    : mCenter(0.0f, 0.0f), mTint(1.0f, 1.0f, 1.0f, 1.0f), mAlpha(alpha), mSrcRect(), mFlags(flags),
      mBlendMode(kInheritBlend)
{
    if (scale != 1.0f)
        mMatrix.Scale(scale);
    // Written after the scaling, so the position itself is not scaled.
    mMatrix[2] = TVec3(position.x, position.y, 1.0f);
}

TDrawSpec TDrawSpec::GetRelative(const TDrawSpec& parent) const
{
    TDrawSpec result(*this);
    // Points are row vectors, so the child's matrix stands on the left and applies first.
    result.mMatrix = mMatrix * parent.mMatrix;
    result.mAlpha = mAlpha * parent.mAlpha;
    // An inherited flag set on both child and parent cancels out.
    result.mFlags = mFlags ^ (parent.mFlags & kInheritedFlags);
    if (mBlendMode == kInheritBlend)
        result.mBlendMode = parent.mBlendMode;
    return result;
}

} // namespace VT51
