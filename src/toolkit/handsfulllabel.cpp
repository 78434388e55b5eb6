// The heroines' hands-full notice: its text sprite, showing, fading.
#include "toolkit/handsfulllabel.h"

#include "ox/textgraphic.h"
#include "toolkit/fxsupport.h"
#include "toolkit/localstring.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"

using namespace VT51;

namespace {

constexpr int kLayout = 5;
constexpr int kLineHeight = 20;
// Fades out over half a second.
constexpr float kFadePerSecond = 2.0f;

} // namespace

void THandsFullLabel::Create()
{
    // Takes an earlier sprite out of the overlay first, so a repeated Create does not leave two
    // labels there.
    Release();
    mSprite = TSpriteText::Create(kLayer);
    mSprite->mTextGraphic =
        TSpriteText::NewGraphic(LocalString("hands_full"), unsigned(kWidth), unsigned(kHeight), kLayout,
                                "fonts/vagrounded.mvec", kLineHeight, TColor(1.0f, 1.0f, 1.0f, 1.0f));
    if (TSpriteHolder* overlay = TSpriteHolder::GetInstance())
    {
        overlay->AddChild(mSprite);
        overlay->SetResort();
    }
    mSprite->SetVisible(false);
    mFading = false;
}

void THandsFullLabel::Release()
{
    // The overlay was given the sprite too, so it has to be removed there before this pointer is
    // dropped.
    if (mSprite)
        fx::RemoveFromOverlay(mSprite);
    mSprite.reset();
}

void THandsFullLabel::Show(const TVec2& centre)
{
    if (!mSprite)
        return;
    // Coordinates are truncated to whole units: centre (500.7, 300.2) gives the box 440, 280, 560,
    // 320.
    const int x = int(centre.x), y = int(centre.y);
    mSprite->mBox = TRect(x - kWidth / 2, y - kHeight / 2, x + kWidth / 2, y + kHeight / 2);
    // A finished fade leaves alpha at 0 or below, so it has to be restored before the label can be
    // seen again.
    mSprite->mDrawSpec.mAlpha = 1.0f;
    mSprite->SetVisible(true);
    mFading = false;
    mDisplayTime.Reset();
}

void THandsFullLabel::StartFade()
{
    // A hidden label is left alone, so the flag is set only when there is something to fade.
    if (IsVisible())
        mFading = true;
}

void THandsFullLabel::Update(float dt)
{
    if (!mSprite)
        return;
    if (mFading)
    {
        // With dt 0.1 each call takes off 0.2, so a full fade needs about five calls.
        mSprite->mDrawSpec.mAlpha -= kFadePerSecond * dt;
        if (mSprite->mDrawSpec.mAlpha <= 0.0f)
        {
            mFading = false;
            mSprite->SetVisible(false);
        }
    }
    else if (mSprite->IsVisible())
    {
        mDisplayTime.Advance(dt);
        // Only the flag changes in this call; alpha starts to drop on the next Update.
        if (mDisplayTime.Elapsed())
            mFading = true;
    }
}
