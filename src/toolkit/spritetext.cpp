/*
 * Draws a text graphic in a screen box and then lets the base sprite draw as usual. The sprite
 * owns the graphic and may have none, in which case colour changes are dropped, not remembered,
 * and only the base draw runs.
 */
#include "toolkit/spritetext.h"

using namespace VT51;

std::shared_ptr<TSpriteText> TSpriteText::Create(int layer)
{
    return std::make_shared<TSpriteText>(layer);
}

std::unique_ptr<TTextGraphic> TSpriteText::NewGraphic(const str& text, unsigned boxWidth, unsigned boxHeight,
                                                      unsigned flags, const str& fontName, unsigned lineHeight,
                                                      const TColor& color)
{
    return std::unique_ptr<TTextGraphic>(
        TTextGraphic::Create(text, boxWidth, boxHeight, flags, fontName, lineHeight, color));
}

void TSpriteText::SetColor(const TColor& color)
{
    if (mTextGraphic)
        mTextGraphic->SetColor(color);
}

void TSpriteText::Draw(const TDrawSpec& parentSpec, int depth)
{
    if (!mVisible)
        return;
    if (mTextGraphic)
    {
        const float alpha = mDrawSpec.GetRelative(parentSpec).mAlpha;
        // The graphic is placed by its centre: a box from top 100 to bottom 140 gives y 120 and
        // height 40.
        const TVec2 centre(float(mBox.left + mBox.right) / 2.0f, float(mBox.top + mBox.bottom) / 2.0f);
        const int height = mBox.bottom - mBox.top;
        // An upside-down box counts as height 0, since a negative height would turn into a huge
        // unsigned one.
        mTextGraphic->Draw(centre, unsigned(height > 0 ? height : 0), 1.0f, alpha, nullptr);
    }
    TSprite::Draw(parentSpec, depth);
}
