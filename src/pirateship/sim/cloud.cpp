/*
 * Draws a guest's order bubble from stacked pictures that share one position: bubble, glow, wanted
 * item and progress animation. Show and Hide only set a direction flag; Update then moves the
 * opacity, which is kept nowhere but in the bubble sprite and is copied from there to the item and
 * the progress. The blink and the progress run have their own flags and clocks and also advance in
 * Update, so nothing moves unless it is called every frame.
 */
#include "pirateship/sim/cloud.h"

#include "ox/drawspec.h"
#include "pirateship/sim/item.h"
#include "shell/utils.h"
#include "toolkit/fxsupport.h"
#include "toolkit/picturehit.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr uint32_t kMirrorFlags = TDrawSpec::kMirrorHorizontal | TDrawSpec::kMirrorVertical;

// The interface clock's step: the pulse goes on while the game is paused, not while that clock is.
float InterfaceStep()
{
    // Without the utilities object the step is 0, so the pulse simply stands still.
    TUtils* utils = TUtils::GetInstance();
    return utils ? utils->GetTimer(TUtils::kPanelClock).GetTickTime() : 0.0f;
}

} // namespace

TPSCloud::TPSCloud(bool bare)
    : mBubble(TSprite::Create(0, bare ? nullptr : fx::Texture("customers/cloud"))),
      mGlow(TSprite::Create(0, bare ? nullptr : fx::Texture("customers/cloud_a"))),
      mItemPicture(std::make_unique<TPSItem>()), mBlinkCurves(fx::StartCurves("config/curves/fx_blink.xml")),
      mProgress(TAnimatedSprite::Create(3))
{
    mItemPicture->HideQuality();
    if (TResourceManager* resources = TResourceManager::GetInstance())
        mProgress->SetTexture(resources->GetAnimTexture("progress/cloud_progress"));
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mBubble);
        holder->AddChild(mGlow);
        holder->AddChild(mProgress);
    }
    // The first Show has to fade in from nothing. The glow keeps a fixed opacity instead and is
    // switched by visibility alone.
    mBubble->mDrawSpec.mAlpha = 0.0f;
    mGlow->mDrawSpec.mAlpha = kGlowAlpha;
    mItemPicture->SetAlpha(0.0f);
    mGlow->SetVisible(false);
    mProgress->SetVisible(false);
}

TPSCloud::~TPSCloud()
{
    fx::RemoveFromOverlay(mBubble);
    fx::RemoveFromOverlay(mGlow);
    fx::RemoveFromOverlay(mProgress);
}

bool TPSCloud::SetItem(TPSItemInfo item, bool)
{
    return mItemPicture->SetItem(item);
}

TPSItemInfo TPSCloud::GetItem()
{
    // An item set before Show can be read back until Show is called; after a finished Hide the
    // picture itself has been emptied.
    return mShowing || mHiding ? TPSItemInfo{} : mItemPicture->GetItem();
}

void TPSCloud::Show()
{
    mShowing = true;
    // Clearing the other flag keeps the two exclusive. A fade turned round halfway goes on from
    // the opacity it had reached, without a jump.
    mHiding = false;
}

void TPSCloud::Hide()
{
    mShowing = false;
    mHiding = true;
    mProgress->SetVisible(false);
    SetOrderBlink(false);
}

void TPSCloud::SetOrderBlink(bool on)
{
    mGlow->SetVisible(on);
    mBlinking = on;
}

void TPSCloud::SetBlinkProgress(float seconds)
{
    mProgressDuration = seconds;
    mProgressElapsed = 0.0f;
    mProgressRunning = true;
    // The pulse curves restart together with the progress, so a blink running at that moment
    // begins its beat anew.
    mBlinkCurves->Start(false);
    mProgress->SetVisible(true);
}

void TPSCloud::SetAlpha(float alpha)
{
    mBubble->mDrawSpec.mAlpha = alpha;
    mItemPicture->SetAlpha(alpha);
    mProgress->mDrawSpec.mAlpha = alpha;
}

bool TPSCloud::DrawnCovers(const TPoint& point) const
{
    if (GetAlpha() < kDrawnAlpha)
        return false;
    return PictureCovers(*mBubble, point) || PictureCovers(*mProgress, point) || mItemPicture->DrawnCovers(point);
}

void TPSCloud::SetLeftDir(bool left)
{
    // Both mirror bits are set or cleared together and the sprite's other flags are left as they
    // are.
    for (TSprite* sprite : {mBubble.get(), mGlow.get()})
        sprite->mDrawSpec.mFlags =
            left ? sprite->mDrawSpec.mFlags | kMirrorFlags : sprite->mDrawSpec.mFlags & ~kMirrorFlags;
}

void TPSCloud::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    fx::SetTranslation(*mBubble, position);
    fx::SetTranslation(*mGlow, position);
    fx::SetTranslation(*mProgress, position);
    mItemPicture->SetPosition(position);
}

void TPSCloud::SetLayer(int layer)
{
    mBubble->SetLayer(layer, true);
    mGlow->SetLayer(layer + 1, true);
    // The progress is the bare bubble's body, an opaque cloud filling up: drawn after the glow (it
    // was added later) and under the item it asks for.
    mProgress->SetLayer(layer + 1, true);
    mItemPicture->SetLayer(layer + 2);
    TPSGameObject::SetLayer(layer);
}

void TPSCloud::SetSize(float size)
{
    mSize = size > 0.0f ? size : 1.0f;
    SetScale(1.0f);
}

void TPSCloud::SetScale(float scale)
{
    // The factor applies to the size at rest, not to the scale shown last, so calls do not build
    // up: size 0.8 with a pulse of 1.1 shows 0.88 however often it is repeated.
    scale *= mSize;
    fx::SetUniformScale(*mBubble, scale);
    fx::SetUniformScale(*mGlow, scale);
    mItemPicture->SetScale(scale);
}

// A frame of 0.05 s moves the opacity by 0.255, so 0.9 going up is cut to 1 and ends the fade.
// With neither flag set the opacity comes back unchanged.
float TPSCloud::FadeStep(float alpha, float dt, bool& showing, bool& hiding)
{
    if (showing)
    {
        alpha += kFadeSpeed * dt;
        if (alpha >= 1.0f)
        {
            alpha = 1.0f;
            showing = false;
        }
    }
    else if (hiding)
    {
        alpha -= kFadeSpeed * dt;
        if (alpha <= 0.0f)
        {
            alpha = 0.0f;
            hiding = false;
        }
    }
    return alpha;
}

float TPSCloud::PulseStep(TBezierFunctionUnion& curves)
{
    static const str sScale("scale"); // read every frame: made once
    curves.Advance(InterfaceStep());
    const float scale = curves.getValue(sScale, 0.0f);
    if (curves.IsComplete())
        curves.Start(false);
    return scale;
}

void TPSCloud::Update(float dt)
{
    if (mShowing || mHiding)
    {
        // FadeStep clears the flag when the fade ends, so the old value is needed to notice that
        // moment. The item is emptied only then, which lets its picture fade out with the bubble.
        const bool hiding = mHiding;
        SetAlpha(FadeStep(GetAlpha(), dt, mShowing, mHiding));
        if (hiding && !mHiding)
            mItemPicture->SetItem(TPSItemInfo{});
    }
    if (mBlinking)
        SetScale(PulseStep(*mBlinkCurves));
    if (mProgressRunning)
    {
        mProgressElapsed += dt;
        const int frames = mProgress->GetNumFrames();
        // No duration would divide by zero: the animation is over at once, on its last frame.
        const int frame =
            mProgressDuration > 0.0f ? int(mProgressElapsed / mProgressDuration * float(frames)) : frames - 1;
        // With 10 frames over 2 s, 0.5 s gives frame 2 and 1.9 s gives frame 9. At 2 s the result
        // is 10, past the end, so nothing is set and the frame shown before stays.
        if (frame < frames)
            mProgress->SetCurrentFrame(frame);
    }
}
