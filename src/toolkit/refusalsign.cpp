// The heroines' refusal sign: a shaking cross where a tap could not be carried out, and a note
// saying why when there is one.
#include "toolkit/refusalsign.h"

#include <algorithm>
#include <cmath>

#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr float kTwoPi = 6.2831853f;
// The cross's picture is 48 pixels square; the note keeps this far from it.
constexpr float kCrossHalf = 24.0f;
constexpr float kNoteGap = 4.0f;
// Text layout flags of the note: centred both ways (as the fly texts').
constexpr unsigned kNoteFlags = 5;
const char* const kNoteFont = "fonts/vagrounded.mvec";
// The note's words are dark ink on its light plate.
const TColor kNoteInk(0.16f, 0.12f, 0.24f, 1.0f);

} // namespace

void TRefusalSign::Create()
{
    Release();
    TSpriteHolder* overlay = TSpriteHolder::GetInstance();
    for (TSign& sign : mSigns)
    {
        sign.cross = TSprite::Create(kLayer + 1, fx::Texture(kPicture));
        sign.plate = TSprite::Create(kLayer, fx::Texture(kNotePicture));
        sign.text = TSpriteText::Create(kLayer + 1);
        sign.text->mDrawSpec.mBlendMode = 0;
        for (const TSpritePtr& sprite : {sign.cross, sign.plate, TSpritePtr(sign.text)})
        {
            sprite->SetVisible(false);
            if (overlay)
                overlay->AddChild(sprite);
        }
    }
    if (overlay)
        overlay->SetResort();
    mLatest = 0;
}

void TRefusalSign::Release()
{
    for (TSign& sign : mSigns)
    {
        for (const TSpritePtr& sprite : {sign.cross, sign.plate, TSpritePtr(sign.text)})
            if (sprite)
                fx::RemoveFromOverlay(sprite);
        sign = TSign();
    }
}

void TRefusalSign::Show(const TVec2& centre)
{
    Show(centre, str());
}

void TRefusalSign::Show(const TVec2& centre, const str& why)
{
    // The oldest sign (or a hidden one) makes room for the new one.
    int oldest = 0;
    for (int i = 0; i < kSigns; ++i)
    {
        const TSign& sign = mSigns[size_t(i)];
        if (!sign.cross)
            return;
        if (!sign.cross->IsVisible())
        {
            oldest = i;
            break;
        }
        if (sign.shown > mSigns[size_t(oldest)].shown)
            oldest = i;
    }
    mLatest = oldest;
    TSign& sign = mSigns[size_t(oldest)];
    sign.centre = centre;
    sign.shown = 0.0f;
    sign.why = why;
    sign.cross->SetVisible(true);
    const bool noted = !why.empty();
    sign.plate->SetVisible(noted);
    sign.text->SetVisible(noted);
    if (noted)
    {
        sign.text->mTextGraphic = TSpriteText::NewGraphic(why, kNoteTextWidth, kNoteTextHeight, kNoteFlags, kNoteFont,
                                                          kNoteLineHeight, kNoteInk);
        const TVec2 note = NoteCentre(centre);
        fx::SetTranslation(*sign.plate, note);
        // A text sprite lays its words out in a box of the graphic's size whose top left corner
        // is the middle of the sprite's own box.
        const int left = int(note.x) - kNoteTextWidth / 2, top = int(note.y) - kNoteTextHeight / 2;
        sign.text->mBox = TRect(left - kNoteTextWidth / 2, top - kNoteTextHeight / 2, left + kNoteTextWidth / 2,
                                top + kNoteTextHeight / 2);
    }
    Place(sign);
    fx::PlaySound(kSound);
}

void TRefusalSign::Update(float dt)
{
    for (TSign& sign : mSigns)
    {
        if (!sign.cross || !sign.cross->IsVisible())
            continue;
        sign.shown += dt;
        if (sign.shown >= kShowTime)
            Hide(sign);
        else
            Place(sign);
    }
}

void TRefusalSign::Hide(TSign& sign)
{
    sign.cross->SetVisible(false);
    sign.plate->SetVisible(false);
    sign.text->SetVisible(false);
}

TVec2 TRefusalSign::NoteCentre(const TVec2& cross)
{
    const float halfWidth = float(kNoteWidth) / 2.0f;
    const float halfHeight = float(kNoteHeight) / 2.0f;
    const float x = std::clamp(cross.x, halfWidth, float(kScreenWidth) - halfWidth);
    float y = cross.y - kCrossHalf - kNoteGap - halfHeight;
    if (y - halfHeight < 0.0f)
        y = cross.y + kCrossHalf + kNoteGap + halfHeight;
    return TVec2(x, std::min(y, float(kScreenHeight) - halfHeight));
}

void TRefusalSign::Place(TSign& sign)
{
    // The swing narrows over the shaking time, then the cross stands.
    const float left = std::max(0.0f, 1.0f - sign.shown / kShakeTime);
    const float swing = kShakeWidth * left * std::sin(kTwoPi * kShakesPerSecond * sign.shown);
    fx::SetTranslation(*sign.cross, TVec2(sign.centre.x + swing, sign.centre.y));
    const float alpha = std::clamp((kShowTime - sign.shown) / kFadeTime, 0.0f, 1.0f);
    sign.cross->mDrawSpec.mAlpha = alpha;
    sign.plate->mDrawSpec.mAlpha = alpha;
    sign.text->mDrawSpec.mAlpha = alpha;
}
