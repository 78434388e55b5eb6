#include "toolkit/picturequad.h"

#include <algorithm>
#include <cmath>

#include "ox/texture.h"

using namespace VT51;

TPictureQuad::TPictureQuad(TTexture& texture, const TDrawSpec& spec)
{
    texture.GetRenderVerts(spec, mCorners, nullptr);
    mAcross = mCorners[1] - mCorners[0];
    mDown = mCorners[3] - mCorners[0];
    mArea = mAcross.x * mDown.y - mAcross.y * mDown.x;
    mDrawn = std::abs(mArea) >= 1e-3f;
}

TRect TPictureQuad::Bounds() const
{
    float left = mCorners[0].x, right = left, top = mCorners[0].y, bottom = top;
    for (const TVec2& corner : mCorners)
    {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return TRect(int32_t(std::floor(left)), int32_t(std::floor(top)), int32_t(std::ceil(right)),
                 int32_t(std::ceil(bottom)));
}

bool TPictureQuad::PlaceOf(int x, int y, float& u, float& v) const
{
    if (!mDrawn)
        return false;
    // The pixel's centre in the quad's own axes, across and down: its share of each.
    const TVec2 at(float(x) + 0.5f - mCorners[0].x, float(y) + 0.5f - mCorners[0].y);
    u = (at.x * mDown.y - at.y * mDown.x) / mArea;
    v = (mAcross.x * at.y - mAcross.y * at.x) / mArea;
    return u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f;
}
