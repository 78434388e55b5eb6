/*
 * Runs a request bubble as a four-state machine over two sprites that share one alpha. Show and
 * Hide only choose the state; Update moves the alpha and makes the step from appearing to shown or
 * from disappearing to hidden. Sprite visibility and the end values of the alpha are set in
 * SetState, so state changes have to go through it. The sprites hang in the sprite holder from
 * construction until the destructor takes them out.
 */
#include "restaurant/kitchen/qualityrequest.h"

#include "shell/utils.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr const char* kCloudTexture = "progress/cloud_progress";
constexpr const char* kBlinkCurves = "config/curves/fx_blink.xml";

} // namespace

TLRQualityRequest::TLRQualityRequest()
    : mObject(TSprite::Create(1)), mCloud(TAnimatedSprite::Create(0)), mBlink(fx::StartCurves(kBlinkCurves))
{
    mObject->SetVisible(false);
    if (TResourceManager* resources = TResourceManager::GetInstance())
        mCloud->SetTexture(resources->GetAnimTexture(kCloudTexture));
    mCloud->SetVisible(false);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mObject);
        holder->AddChild(mCloud);
    }
    // The state is already hidden here, but the call is still needed: it sets both sprites to
    // alpha 0.
    SetState(kStateHidden);
}

TLRQualityRequest::~TLRQualityRequest()
{
    fx::RemoveFromOverlay(mObject);
    fx::RemoveFromOverlay(mCloud);
}

void TLRQualityRequest::Show()
{
    // A bubble that is fading out turns round from its present alpha: at 0.5 it needs 0.25 s to be
    // full again, not the whole half second.
    if (mState != kStateAppearing && mState != kStateShown)
        SetState(kStateAppearing);
}

void TLRQualityRequest::Hide(bool immediately)
{
    // A fade-out already running is left to finish, even when an immediate hide is asked for.
    if (mState == kStateAppearing || mState == kStateShown)
        SetState(immediately ? kStateHidden : kStateDisappearing);
}

void TLRQualityRequest::SetObjectTexture(const TTexturePtr& texture)
{
    mObject->SetTexture(texture);
}

void TLRQualityRequest::SetProgress(float progress)
{
    TUtils::SetAnimProgress(mCloud, progress);
}

void TLRQualityRequest::ApplyAlpha()
{
    mObject->mDrawSpec.mAlpha = mAlpha;
    mCloud->mDrawSpec.mAlpha = mAlpha;
}

void TLRQualityRequest::SetState(eState state)
{
    // Appearing leaves the alpha alone so that a fade can be reversed midway. Disappearing has no
    // case because both sprites must stay visible while they fade.
    switch (state)
    {
    case kStateHidden:
        mObject->SetVisible(false);
        mCloud->SetVisible(true); // drawn at alpha 0 until the next request
        // The pulse runs only while shown and leaves the picture at whatever scale it had reached,
        // so the next request would otherwise fade in at that size.
        TUtils::SetSpriteScale(mObject, 1.0f);
        mAlpha = 0.0f;
        ApplyAlpha();
        break;
    case kStateAppearing:
        mObject->SetVisible(true);
        mCloud->SetVisible(true);
        break;
    case kStateShown:
        mObject->SetVisible(true);
        mCloud->SetVisible(true);
        mAlpha = 1.0f;
        ApplyAlpha();
        if (mBlink)
            mBlink->Start(true);
        break;
    default: break;
    }
    mState = state;
}

void TLRQualityRequest::Update(float seconds)
{
    switch (mState)
    {
    case kStateAppearing:
        // At 2 alpha per second an update of 0.25 s adds 0.5, so two of them complete the fade;
        // the clamp removes any overshoot.
        mAlpha += seconds * kFadeSpeed;
        if (mAlpha >= 1.0f)
        {
            mAlpha = 1.0f;
            SetState(kStateShown);
        }
        ApplyAlpha();
        break;
    case kStateShown:
        if (mBlink)
        {
            mBlink->Advance(seconds);
            TUtils::SetSpriteScale(mObject, mBlink->getValue("scale", 0.0f));
        }
        break;
    case kStateDisappearing:
        mAlpha -= seconds * kFadeSpeed;
        if (mAlpha <= 0.0f)
        {
            mAlpha = 0.0f;
            SetState(kStateHidden);
        }
        ApplyAlpha();
        break;
    default: break;
    }
}

void TLRQualityRequest::SetLayer(int layer)
{
    TLRObject::SetLayer(layer);
    mObject->SetLayer(layer + 1);
    mCloud->SetLayer(layer);
}

void TLRQualityRequest::SetPosition(const TVec2& position)
{
    TLRObject::SetPosition(position);
    fx::SetTranslation(*mObject, position);
    fx::SetTranslation(*mCloud, position);
}
