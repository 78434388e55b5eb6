/*
 * Counts down how long a product still earns its quality bonus and drives the marker that shows
 * it. Init reads the time, Start fills the countdown from it, and Update drains it and calls Stop
 * at 0, so Init has to run before Start. The marker's place and layer follow the owner's.
 */
#include "restaurant/kitchen/freshness.h"

#include "progress/userdata.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/quality.h"

TLRFreshness::TLRFreshness() = default;

TLRFreshness::~TLRFreshness() = default;

void TLRFreshness::Init(const VT51::TiXmlElement* element)
{
    mOffset = kitchen::AttributeVec2(element, "quality_pos");
    mLayer = kitchen::AttributeInt(element, "quality_layer");
    mTime = kitchen::AttributeFloat(element, "quality_time");
    const TUserData* user = TUserData::GetInstance();
    if (user && user->mLevelData.mUpgMcFreshBox != 0)
        mTime = kFreshBoxTime;
}

void TLRFreshness::Start()
{
    mOn = true;
    mMarker->SetVisible(false); // a pulse of an earlier product ends
    mMarker->SetVisible(true);
    mRemaining = mTime;
}

void TLRFreshness::Stop()
{
    mOn = false;
    mMarker->SetVisible(false);
}

void TLRFreshness::Update(float seconds)
{
    if (!mOn || mRemaining < 0.0f)
        return;
    if (!kitchen::IsCookingHeld())
        mRemaining -= seconds;
    // Set only from 0, so a pulse already running is left alone. A quality time of 3 seconds
    // pulses from the first update.
    if (mRemaining <= kPulseTime && mMarker->mPulse == 0.0f)
        mMarker->mPulse = 1.0f;
    if (mRemaining <= 0.0f)
    {
        mRemaining = 0.0f;
        Stop();
    }
}

void TLRFreshness::SetPosition(const VT51::TVec2& ownerPosition)
{
    mMarker->SetPosition(ownerPosition + mOffset);
}

void TLRFreshness::SetLayer(int ownerLayer)
{
    mMarker->SetLayer(ownerLayer + mLayer);
}
