#include "toolkit/closinghint.h"

#include <cmath>

#include "ox/texture.h"

using namespace VT51;

namespace {

// The text's middle stands this far above the object's top: a line or two clear of it.
constexpr int kAboveObject = 30;

} // namespace

TClosingHint::TClosingHint() : mHints({"closing_bin", "closing_table"}) {}

void TClosingHint::Show(eHint hint, const TVec2& over)
{
    mHints.PlaceAbove(TPoint(int(over.x), int(over.y)), kAboveObject);
    mHints.Show(hint);
}

void TClosingHint::ShowOver(eHint hint, const TSprite& picture)
{
    const TVec3& centre = picture.mDrawSpec.mMatrix[2];
    const TTexturePtr& texture = picture.GetTexture();
    const float halfHeight =
        texture ? float(texture->GetHeight()) * std::fabs(picture.mDrawSpec.mMatrix[1].y) / 2.0f : 0.0f;
    Show(hint, TVec2(centre.x, centre.y - halfHeight));
}

void TClosingHint::Hide()
{
    mHints.Show(-1);
}

bool TClosingHint::IsShown(eHint hint) const
{
    return mHints.IsShown(hint);
}
