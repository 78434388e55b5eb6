/*
 * Shows one wish as a bubble with a dish picture, or a photo in its place, plus a pulsing
 * highlight. Show and Hide pick a direction and Update carries the fade out, using the bubble's
 * alpha as its progress. When a fade-out ends the dish picture is emptied, so SetItem has to be
 * called before the next Show for the picture to return.
 */
#include "restaurant/guests/cloud.h"

#include "ox/drawspec.h"
#include "restaurant/guests/guestfiles.h"
#include "toolkit/guestsprites.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr float kBlinkAlpha = 0.7f;
constexpr int kPhotoLayer = 1;
constexpr uint32_t kMirrorFlags = TDrawSpec::kMirrorHorizontal | TDrawSpec::kMirrorVertical;

} // namespace

TLRCloud::TLRCloud()
    : mBubble(fx::OverlaySprite(0, "customers/cloud")), mBlink(fx::OverlaySprite(0, "customers/cloud_a")),
      mPhoto(TSprite::Create(kPhotoLayer, fx::Texture("restaurants/common/items/photo"))),
      mBlinkCurve(fx::StartCurves(guestfiles::kBlinkCurves))
{
    mBubble->mDrawSpec.mAlpha = 0.0f;
    mBlink->mDrawSpec.mAlpha = kBlinkAlpha;
    mBlink->SetVisible(false);
    mPhoto->SetVisible(false);
    // As a child of the bubble the photo needs no placing of its own in SetPosition, unlike the
    // dish.
    mBubble->AddChild(mPhoto);
    mDish.SetAlpha(0.0f);
}

TLRCloud::~TLRCloud()
{
    fx::RemoveFromOverlay(mBubble);
    fx::RemoveFromOverlay(mBlink);
}

void TLRCloud::Show()
{
    mShowing = true;
    mHiding = false;
}

void TLRCloud::Hide()
{
    mShowing = false;
    mHiding = true;
    SetOrderBlink(false);
}

void TLRCloud::SetOrderBlink(bool blink)
{
    mBlink->SetVisible(blink);
    mBlinking = blink;
}

void TLRCloud::SetItem(const TLROrder& order)
{
    mItem = order;
    mDish.Setup(order);
}

// Gives an empty order during either fade, so the wish cannot be matched until the bubble has
// settled. Once the fade is over, the stored wish is returned again, after hiding too.
TLROrder TLRCloud::GetItem() const
{
    return mShowing || mHiding ? TLROrder() : mItem;
}

void TLRCloud::SetPhotoMode(bool photo)
{
    mPhoto->SetVisible(photo);
    mDish.SetVisible(!photo);
}

// Mirroring both ways amounts to a half turn. Only these two flag bits change; bubble and
// highlight must turn together to stay aligned.
void TLRCloud::SetLeftDir(bool left)
{
    for (TSprite* sprite : {mBubble.get(), mBlink.get()})
        sprite->mDrawSpec.mFlags =
            left ? sprite->mDrawSpec.mFlags | kMirrorFlags : sprite->mDrawSpec.mFlags & ~kMirrorFlags;
}

void TLRCloud::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mBubble, position);
    fx::SetTranslation(*mBlink, position);
    mDish.SetPosition(position);
    TLRObject::SetPosition(position);
}

void TLRCloud::SetLayer(int layer)
{
    mBubble->SetLayer(layer, true);
    mBlink->SetLayer(layer + 1, true);
    mDish.SetLayer(layer + 2);
    TLRObject::SetLayer(layer);
}

void TLRCloud::SetSize(float size)
{
    mSize = size > 0.0f ? size : 1.0f;
    // Applies the new size at once; otherwise it would show only at the next pulse.
    SetScale(1.0f);
}

void TLRCloud::SetScale(float scale)
{
    // With a size of 0.8, a pulse value of 1.1 draws at 0.88.
    scale *= mSize;
    guests::SetUniformScale(*mBubble, scale);
    guests::SetUniformScale(*mBlink, scale);
    mDish.SetScale(scale);
}

void TLRCloud::SetAlpha(float alpha)
{
    // The highlight is left out and keeps kBlinkAlpha throughout a fade.
    mBubble->mDrawSpec.mAlpha = alpha;
    mDish.SetAlpha(alpha);
}

void TLRCloud::Update(float seconds)
{
    if (mShowing)
    {
        float alpha = GetAlpha() + seconds * kFadeSpeed;
        if (alpha >= 1.0f)
        {
            alpha = 1.0f;
            mShowing = false;
        }
        SetAlpha(alpha);
    }
    else if (mHiding)
    {
        float alpha = GetAlpha() - seconds * kFadeSpeed;
        if (alpha <= 0.0f)
        {
            alpha = 0.0f;
            mHiding = false;
            mDish.Setup(TLROrder()); // the picture goes; the wish stays stored
        }
        SetAlpha(alpha);
    }
    if (mBlinking)
    {
        static const str sScale("scale"); // read every frame: made once
        // The pulse takes its step from fx::Step, not from the seconds that drive the fade.
        mBlinkCurve->Advance(fx::Step());
        SetScale(mBlinkCurve->getValue(sScale, 0.0f));
        if (mBlinkCurve->IsComplete())
            mBlinkCurve->Start(false);
    }
}
