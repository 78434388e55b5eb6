#include "toolkit/overlayhinttexts.h"

#include <algorithm>

#include "toolkit/fxsupport.h"
#include "toolkit/localstring.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"

using namespace VT51;

namespace {

constexpr int kLayer = 1000;
constexpr int kScreenWidth = 1024; // the game's logical screen
constexpr int kMargin = 8;         // kept between a text and the screen's edge
constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr int kStyle = 5;
constexpr int kFontSize = 20;

} // namespace

TOverlayHintTexts::TOverlayHintTexts(std::initializer_list<const char*> labels)
{
    TSpriteHolder* overlay = TSpriteHolder::GetInstance();
    for (const char* label : labels)
    {
        std::shared_ptr<TSpriteText> hint = TSpriteText::Create(kLayer);
        // The colour stays clear: each string sets its own colour in its markup.
        hint->mTextGraphic = TSpriteText::NewGraphic(LocalString(label), unsigned(kWidth), unsigned(kHeight), kStyle,
                                                     "fonts/vagrounded.mvec", kFontSize, TColor(0, 0, 0, 0));
        hint->SetVisible(false);
        if (overlay)
            overlay->AddChild(hint);
        mHints.push_back(std::move(hint));
    }
    if (overlay)
        overlay->SetResort();
}

TOverlayHintTexts::~TOverlayHintTexts()
{
    for (const auto& hint : mHints)
        fx::RemoveFromOverlay(hint);
}

void TOverlayHintTexts::PlaceAbove(const TPoint& point, int lift)
{
    // A text sprite draws its graphic from the middle of its box, and the graphic centres its
    // text in its own layout box from there: the sprite's box is shifted by half a layout box up
    // and left so that the text's middle lands `lift` pixels above the point (a box centred there
    // would put the text half a box beside and below it). Near the screen's side the text moves
    // in, so that it is read whole: its layout box stays on the screen.
    const int across = std::clamp(point.x, kWidth / 2 + kMargin, kScreenWidth - kWidth / 2 - kMargin);
    const TPoint middle(across - kWidth / 2, point.y - lift - kHeight / 2);
    const TRect box(middle.x - kWidth / 2, middle.y - kHeight / 2, middle.x + kWidth / 2, middle.y + kHeight / 2);
    for (const auto& hint : mHints)
        hint->mBox = box;
}

void TOverlayHintTexts::Show(int hint)
{
    for (size_t i = 0; i < mHints.size(); ++i)
        mHints[i]->SetVisible(int(i) == hint);
}

bool TOverlayHintTexts::IsShown(int hint) const
{
    return hint >= 0 && size_t(hint) < mHints.size() && mHints[size_t(hint)]->IsVisible();
}
