/*
 * Switches a phone, a gauge and a timer between three states by polling the working level record.
 * InitFor either hides them or starts in the filling state. From there Update ends the filling
 * when the collected points reach the needed ones, and ends the work when the record's active flag
 * drops. Ringing is left through Call, as Update does nothing in that state. The phone sprite's
 * visibility doubles as the mark of a level without an apprentice, so state changes, updates and
 * taps stop once it is hidden.
 */
#include "restaurant/kitchen/helpcaller.h"

#include <algorithm>
#include <cmath>

#include "ox/effect.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/gauge.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

// The working level record, whose apprentice values the phone follows; null outside the game.
TLevelData* Record()
{
    TUserData* progress = TUserData::GetInstance();
    return progress ? &progress->mLevelData : nullptr;
}

// One record value feeds both displays: the gauge's fill while points are gathered and the timer's
// frame while the apprentice works.
float GaugeValue()
{
    const TLevelData* record = Record();
    return record ? record->mApprenticeTime : 0.0f;
}

TSpritePtr OverlaySprite(const TSpritePtr& sprite)
{
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(sprite);
    return sprite;
}

} // namespace

TLRHelpCaller::TLRHelpCaller()
    : mPhone(TAnimatedSprite::Create(0)), mGauge(TSprite::Create(0)), mGaugeBack(TSprite::Create(0)),
      mTimer(TAnimatedSprite::Create(0))
{
    kitchen::RunOnGameClock(*mPhone);
    kitchen::RunOnGameClock(*mTimer);
    mGauge->mDrawSpec.mBlendMode = TEffect::kBlendAlpha;
    mGaugeBack->mDrawSpec.mBlendMode = TEffect::kBlendAlpha;
    // The gauge hangs from its frame, so it is not put on the overlay itself, and the destructor
    // takes off the frame alone.
    mGaugeBack->AddChild(mGauge);
    OverlaySprite(mPhone);
    OverlaySprite(mGaugeBack);
    OverlaySprite(mTimer);
}

TLRHelpCaller::~TLRHelpCaller()
{
    fx::RemoveFromOverlay(mPhone);
    fx::RemoveFromOverlay(mGaugeBack);
    fx::RemoveFromOverlay(mTimer);
}

void TLRHelpCaller::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    const TLevelData* record = Record();
    InitFor(level, root, record ? *record : TLevelData());
}

void TLRHelpCaller::InitFor(const TiXmlElement* level, const TiXmlElement* root, const TLevelData& record)
{
    TLRObject::Init(level, root);
    if (TResourceManager* resources = TResourceManager::GetInstance())
    {
        resources->ClearLoadQueue();
        mPhone->SetTexture(resources->GetAnimTexture(kitchen::AttributeText(level, "texture")));
        mGaugeBack->SetTexture(resources->GetTexture(kitchen::AttributeText(level, "texture_progress_back"), true));
        mGauge->SetTexture(resources->GetTexture(kitchen::AttributeText(level, "texture_progress"), true));
        mTimer->SetTexture(resources->GetAnimTexture(kitchen::AttributeText(level, "texture_timer")));
    }
    mGaugePosition = kitchen::AttributeVec2(level, "progress_pos");
    mGaugeLayer = kitchen::AttributeInt(level, "progress_layer");
    mTimerPosition = kitchen::AttributeVec2(level, "timer_pos");
    mTimerLayer = kitchen::AttributeInt(level, "timer_layer");

    const int needed = record.mApprenticePoints;
    // Returning before SetState matters: its entry actions would show the gauge's frame again.
    if (needed == 0 || needed == kNoApprentice)
    {
        // The gauge is drawn through its frame: hidden with it.
        mPhone->SetVisible(false);
        mGaugeBack->SetVisible(false);
        mTimer->SetVisible(false);
        return;
    }
    SetState(kStateFill);
}

void TLRHelpCaller::Call()
{
    // The record has to be started by the next Update, which goes back to filling if it finds the
    // active flag unset in kStateWork.
    if (TUserData* progress = TUserData::GetInstance())
        progress->StartApprentice();
    SetState(kStateWork);
}

void TLRHelpCaller::SetState(eState state)
{
    // Without this check a state change would bring the gauge or the timer back beside a hidden
    // phone. mState keeps its old value then.
    if (IsHidden())
        return;
    switch (state)
    {
    case kStateFill:
        mGaugeBack->SetVisible(true);
        mTimer->SetVisible(false);
        PlayTimeline("fill");
        break;
    case kStateReady:
        mGaugeBack->SetVisible(false);
        mTimer->SetVisible(true);
        // The timer stands at full time while the phone rings, because UpdateTimer runs only in
        // the working state.
        mTimer->SetCurrentFrame(0);
        PlayTimeline("ready");
        break;
    case kStateWork:
        mGaugeBack->SetVisible(false);
        mTimer->SetVisible(true);
        PlayTimeline("work");
        break;
    }
    mState = state;
}

void TLRHelpCaller::Update(float /*seconds*/)
{
    const TLevelData* record = Record();
    if (IsHidden() || !record)
        return;
    switch (mState)
    {
    case kStateFill:
        UpdateProgress();
        // A total that jumps past the need, say 12 points of 10, rings as well.
        if (record->mApprenticePointsCollected >= record->mApprenticePoints)
            SetState(kStateReady);
        break;
    case kStateWork:
        UpdateTimer();
        if (!record->mApprenticeActive)
            SetState(kStateFill);
        break;
    case kStateReady: break;
    }
}

void TLRHelpCaller::UpdateProgress()
{
    kitchen::SetGaugeFill(*mGauge, GaugeValue());
    if (TDataContainer* values = TDataContainer::GetInstance())
    {
        // The phone's own position is published, not the gauge's, and again on each filling
        // update, so the values follow a phone that is moved.
        static const str sEndX("apprentice_timer_end_x"), sEndY("apprentice_timer_end_y"); // every frame: made once
        values->SetFloat(sEndX, GetPosition().x);
        values->SetFloat(sEndY, GetPosition().y);
    }
}

void TLRHelpCaller::UpdateTimer()
{
    const int frames = mTimer->GetNumFrames();
    // Frame 0 is the whole working time. The apprentice finishing his last visits after his
    // time is up drives the value to 0 and below: the last frame then, never one past it.
    const int frame = frames - int(std::trunc(GaugeValue() * float(frames)));
    // With 10 frames a value of 0.75 gives 10 - 7 = 3, and 0.05 gives 10 - 0 = 10, clamped to 9.
    // The inner max keeps the upper bound at 0 or more when the texture has no frames, as
    // std::clamp needs bounds in order.
    mTimer->SetCurrentFrame(std::clamp(frame, 0, std::max(frames - 1, 0)));
}

bool TLRHelpCaller::HitTest(const TPoint& point)
{
    return !IsHidden() && TLRObject::HitTest(point);
}

void TLRHelpCaller::PlayTimeline(const char* name)
{
    mPhone->Stop();
    mPhone->Play(str(name));
}

void TLRHelpCaller::SetLayer(int layer)
{
    // The layer offsets here and the position offsets in SetPosition come from InitFor, which does
    // not place the sprites again with them. Both calls must therefore follow it.
    mPhone->SetLayer(layer, true);
    mGaugeBack->SetLayer(layer + mGaugeLayer, true);
    mTimer->SetLayer(layer + mTimerLayer, true);
    TLRObject::SetLayer(layer);
}

void TLRHelpCaller::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mPhone, position);
    fx::SetTranslation(*mGaugeBack, position + mGaugePosition);
    fx::SetTranslation(*mTimer, position + mTimerPosition);
    TLRObject::SetPosition(position);
}

void TLRHelpCaller::SetTint(const TColor& color)
{
    mPhone->mDrawSpec.mTint = color;
    mGaugeBack->mDrawSpec.mTint = color;
    mTimer->mDrawSpec.mTint = color;
}
