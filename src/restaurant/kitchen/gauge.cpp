#include "restaurant/kitchen/gauge.h"

#include <algorithm>
#include <cmath>

namespace kitchen {

void SetGaugeFill(VT51::TSprite& gauge, float progress)
{
    const VT51::TTexturePtr texture = gauge.GetTexture();
    if (!texture)
        return;
    const float width = float(texture->GetWidth()), height = float(texture->GetHeight());
    // A work held past its time reads above 1: the bar stays full.
    const float top = std::ceil(height * (1.0f - std::clamp(progress, 0.0f, 1.0f)));
    VT51::TDrawSpec& spec = gauge.mDrawSpec;
    spec.mFlags |= VT51::TDrawSpec::kSourceRect | VT51::TDrawSpec::kCenterGiven;
    spec.mSrcRect = VT51::TRect(0, int(top), int(width), int(height));
    spec.mCenter = VT51::TVec2(width * 0.5f, height * 0.5f - top);
}

} // namespace kitchen
