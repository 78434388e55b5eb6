// TSpriteText: the game's plain text sprite. It draws its text graphic centred in a fixed screen
// box, taking only the alpha from its placement: moving, scaling or turning the sprite does not
// move the text. Flying score texts, marker labels and the shop's prices use it in the overlay,
// with text graphics made by NewGraphic.
#pragma once

#include <memory>

#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/textgraphic.h"

class TSpriteText : public VT51::TSprite
{
public:
    static std::shared_ptr<TSpriteText> Create(int layer);
    // A text graphic for a text sprite: its picture is rendered once and drawn from the text
    // cache until its text changes, where a plain text graphic is rasterised at every draw.
    static std::unique_ptr<VT51::TTextGraphic> NewGraphic(const VT51::str& text, unsigned boxWidth, unsigned boxHeight,
                                                          unsigned flags, const VT51::str& fontName,
                                                          unsigned lineHeight, const VT51::TColor& color);

    explicit TSpriteText(int layer) : TSprite(layer) {}

    void SetColor(const VT51::TColor& color);
    void Draw(const VT51::TDrawSpec& parentSpec, int depth) override;

    std::unique_ptr<VT51::TTextGraphic> mTextGraphic;
    VT51::TRect mBox;
};
