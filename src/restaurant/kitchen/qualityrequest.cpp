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
    SetState(STATE_HIDDEN);
}

TLRQualityRequest::~TLRQualityRequest()
{
    fx::RemoveFromOverlay(mObject);
    fx::RemoveFromOverlay(mCloud);
}

void TLRQualityRequest::Show()
{
    if (mState != STATE_APPEARING && mState != STATE_SHOWN)
        SetState(STATE_APPEARING);
}

void TLRQualityRequest::Hide(bool immediately)
{
    if (mState == STATE_APPEARING || mState == STATE_SHOWN)
        SetState(immediately ? STATE_HIDDEN : STATE_DISAPPEARING);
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
    switch (state)
    {
    case STATE_HIDDEN:
        mObject->SetVisible(false);
        mCloud->SetVisible(true); // drawn at alpha 0 until the next request
        TUtils::SetSpriteScale(mObject, 1.0f);
        mAlpha = 0.0f;
        ApplyAlpha();
        break;
    case STATE_APPEARING:
        mObject->SetVisible(true);
        mCloud->SetVisible(true);
        break;
    case STATE_SHOWN:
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
    case STATE_APPEARING:
        mAlpha += seconds * kFadeSpeed;
        if (mAlpha >= 1.0f)
        {
            mAlpha = 1.0f;
            SetState(STATE_SHOWN);
        }
        ApplyAlpha();
        break;
    case STATE_SHOWN:
        if (mBlink)
        {
            mBlink->Advance(seconds);
            TUtils::SetSpriteScale(mObject, mBlink->getValue("scale", 0.0f));
        }
        break;
    case STATE_DISAPPEARING:
        mAlpha -= seconds * kFadeSpeed;
        if (mAlpha <= 0.0f)
        {
            mAlpha = 0.0f;
            SetState(STATE_HIDDEN);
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
