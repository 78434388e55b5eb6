#include "toolkit/closinghint.h"

#include <cmath>

#include "ox/texture.h"
#include "toolkit/fxsupport.h"
#include "toolkit/localstring.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"

using namespace VT51;

namespace {

constexpr const char* kHintLabels[TClosingHint::kCount] = {"closing_bin", "closing_table"};
constexpr int kHintLayer = 1000;
constexpr int kHintBoxWidth = 300;
constexpr int kHintBoxHeight = 200;
constexpr int kHintStyle = 5;
constexpr int kHintFontSize = 20;
// The text's middle stands this far above the object's top: a line or two clear of it.
constexpr int kAboveObject = 30;

} // namespace

TClosingHint::TClosingHint()
{
    TSpriteHolder* overlay = TSpriteHolder::GetInstance();
    for (int i = 0; i < kCount; ++i)
    {
        mHints[i] = TSpriteText::Create(kHintLayer);
        // The colour stays clear: each string sets its own colour in its markup.
        mHints[i]->mTextGraphic =
            TSpriteText::NewGraphic(LocalString(kHintLabels[i]), unsigned(kHintBoxWidth), unsigned(kHintBoxHeight),
                                    kHintStyle, "fonts/vagrounded.mvec", kHintFontSize, TColor(0, 0, 0, 0));
        mHints[i]->SetVisible(false);
        if (overlay)
            overlay->AddChild(mHints[i]);
    }
    if (overlay)
        overlay->SetResort();
}

TClosingHint::~TClosingHint()
{
    for (const auto& hint : mHints)
        fx::RemoveFromOverlay(hint);
}

void TClosingHint::Show(eHint hint, const TVec2& over)
{
    // A text sprite draws its graphic from the middle of its box, and the graphic centres its
    // text in its own layout box from there: the sprite's box is shifted by half a layout box up
    // and left so that the text's middle lands where it is meant to.
    const TPoint middle(int(over.x) - kHintBoxWidth / 2, int(over.y) - kAboveObject - kHintBoxHeight / 2);
    const TRect box(middle.x - kHintBoxWidth / 2, middle.y - kHintBoxHeight / 2, middle.x + kHintBoxWidth / 2,
                    middle.y + kHintBoxHeight / 2);
    for (int i = 0; i < kCount; ++i)
    {
        mHints[i]->SetVisible(i == hint);
        if (i == hint)
            mHints[i]->mBox = box;
    }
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
    for (const auto& hint : mHints)
        hint->SetVisible(false);
}

bool TClosingHint::IsShown(eHint hint) const
{
    return mHints[hint]->IsVisible();
}
