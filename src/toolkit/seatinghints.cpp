#include "toolkit/seatinghints.h"

#include "toolkit/fxsupport.h"
#include "toolkit/localstring.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"

using namespace VT51;

namespace {

constexpr const char* kLabels[TSeatingHints::kCount] = {"need_1_seat", "need_2_seats", "clear_dishes_sit"};
constexpr int kLayer = 1000;
constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr int kStyle = 5;
constexpr int kFontSize = 20;
constexpr int kAboveFinger = 70;

} // namespace

TSeatingHints::TSeatingHints()
{
    TSpriteHolder* overlay = TSpriteHolder::GetInstance();
    for (int i = 0; i < kCount; ++i)
    {
        mHints[i] = TSpriteText::Create(kLayer);
        // The colour stays clear: each string sets its own colour in its markup.
        mHints[i]->mTextGraphic =
            TSpriteText::NewGraphic(LocalString(kLabels[i]), unsigned(kWidth), unsigned(kHeight), kStyle,
                                    "fonts/vagrounded.mvec", kFontSize, TColor(0, 0, 0, 0));
        mHints[i]->SetVisible(false);
        if (overlay)
            overlay->AddChild(mHints[i]);
    }
    if (overlay)
        overlay->SetResort();
}

TSeatingHints::~TSeatingHints()
{
    for (const auto& hint : mHints)
        fx::RemoveFromOverlay(hint);
}

void TSeatingHints::FollowFinger(const TPoint& finger)
{
    // A text sprite draws its graphic from the middle of its box, and the graphic centres its
    // text in its own 300 x 200 layout box from there: so the sprite's box is shifted by half a
    // layout box up and left, and the text's middle lands 70 pixels above the finger (a box
    // centred there would put the text beside the finger, 30 pixels below it).
    const TPoint middle(finger.x - kWidth / 2, finger.y - kAboveFinger - kHeight / 2);
    const TRect box(middle.x - kWidth / 2, middle.y - kHeight / 2, middle.x + kWidth / 2, middle.y + kHeight / 2);
    for (const auto& hint : mHints)
        hint->mBox = box;
}

void TSeatingHints::Show(int hint)
{
    for (int i = 0; i < kCount; ++i)
        mHints[i]->SetVisible(i == hint);
}
