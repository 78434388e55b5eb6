// TTextSprite: rich text (ox/textgraphic.h markup) in the sprite tree. The text box hangs on the
// sprite's position by its origin - the box point chosen by the alignment flags: the top left by
// default, the centre with kHAlignCenter | kVAlignCenter, and so on - and follows the sprite's
// placement: position, rotation (about the origin), alpha and uniform scale (the glyphs grow
// from where the box is placed).
//
//   auto score = TTextSprite::Create(200, 50, kHAlignCenter | kVAlignCenter, "", 24,
//                                    TColor(1, 1, 1, 1), 10);
//   score->SetText("<b>1200</b>");
//   score->mDrawSpec = TDrawSpec(TVec2(160, 40));   // centred on (160, 40)
//   hud->AddChild(score);
//
// The graphic keeps its rendering in a texture (the rendered-text cache) while the text does not
// change or turn. Main thread only.
#pragma once

#include <memory>

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

namespace VT51 {

class TTextGraphic;
class TTextSprite;
using TTextSpritePtr = std::shared_ptr<TTextSprite>;

class TTextSprite : public TSprite
{
    OX_CLASS(TTextSprite, TSprite)

    // A sprite with the box, flags, font (empty: the built-in font), line height and colour.
    static TTextSpritePtr Create(unsigned boxWidth, unsigned boxHeight, unsigned flags, const str& fontName,
                                 unsigned lineHeight, const TColor& color, int layer);

    // An empty text in the built-in font, line height 10, opaque black, top-left origin. Wrap
    // the result in a shared pointer at once.
    TTextSprite(unsigned boxWidth, unsigned boxHeight, int layer);
    ~TTextSprite() override;

    void SetText(const str& text);
    void SetFont(const str& fontName);
    void SetLineHeight(unsigned lineHeight);
    void SetColor(const TColor& color);
    void SetLinePadding(int padding);
    int GetLineCount() const;
    // Alignment and wrapping flags; they also move the origin.
    void SetFlags(unsigned flags);
    unsigned GetFlags() const { return mFlags; }
    // The box point placed on the sprite's position.
    const TVec2& GetOrigin() const { return mOrigin; }
    unsigned GetBoxWidth() const { return mBoxWidth; }
    unsigned GetBoxHeight() const { return mBoxHeight; }
    TTextGraphic* GetGraphic() const { return mGraphic.get(); }

    // Children below layer 0, the texture (if any), the text, then the other children.
    void Draw(const TDrawSpec& parentSpec, int depth) override;
    // The sprite's texture quad and its text box, both as placed, and (depth not 0) its
    // children's rectangles.
    TRect GetRect(const TDrawSpec& parentSpec, int depth) override;
    // Visible and the point in GetRect (left and top edges in, right and bottom out).
    bool HitTest(const TPoint& point, const TDrawSpec& parentSpec, int flags, int depth) override;

private:
    void DrawText(const TDrawSpec& spec);

    unsigned mBoxWidth;
    unsigned mBoxHeight;
    unsigned mFlags = 0;
    TVec2 mOrigin;
    std::unique_ptr<TTextGraphic> mGraphic;
};

} // namespace VT51
