// TSpriteText: the game's plain text sprite. It draws its text graphic centred in a fixed screen
// box, taking only the alpha from its placement: moving, scaling or turning the sprite does not
// move the text. Flying score texts and marker labels use it in the overlay.
#pragma once

#include <memory>

#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/textgraphic.h"

class TSpriteText : public VT51::TSprite
{
public:
    static std::shared_ptr<TSpriteText> Create(int layer);

    explicit TSpriteText(int layer) : TSprite(layer) {}

    void SetColor(const VT51::TColor& color);
    void Draw(const VT51::TDrawSpec& parentSpec, int depth) override;

    std::unique_ptr<VT51::TTextGraphic> mTextGraphic;
    VT51::TRect mBox;
};
