/*
 * Runs two state machines for a cook who serves burners: one takes an order from the queue through
 * preparing, carrying and installing, the other takes her to a tapped burner and back. Update
 * advances just one of them, and a trip freezes the work where it stands. Both move her through
 * the same mWalkTarget and current position, so the end of a trip has to put the work back in
 * order, which SetQualityState(0) does. Entering a state sets its targets and timers as well as
 * its look.
 */
#include "restaurant/kitchen/granny.h"

#include <algorithm>

#include "ox/oxos.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

const TLRGrannyCook::TLayers kLayers{3, 2};

} // namespace

TLRGranny::TLRGranny(unsigned burnerLevel) : TLRGrannyCook(burnerLevel, kLayers) {}

void TLRGranny::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRObject::Init(level, root);
    TResourceManager* resources = TResourceManager::GetInstance();
    kitchen::ForEachChildElement(level, "primus", [this, resources](const TiXmlElement* element) {
        const str file = kitchen::AttributeText(element, "file");
        TiXmlDocument* document = resources ? resources->GetXml(file) : nullptr;
        const TiXmlElement* primusRoot = document ? document->FirstChildElement() : nullptr;
        if (!primusRoot)
        {
            oxWriteDbg(str::getFormatted("Warning: granny: no burner file %s: that burner is left out", file));
            return;
        }
        auto* primus = new TLRPrimus();
        primus->Init(primusRoot->FirstChildElement(str::getFormatted("level%d", int(mLevel))), primusRoot);
        primus->GetQualityButton()->mClicked.Subscribe(MakeDelegate(this, &TLRGranny::OnPrimusButton));
        mSlots.push_back({primus, kitchen::AttributeVec2(element, "offset")});
    });
    InitShared(root, true);
    ReadFixed(root, "cooking_time", mCooking);
    ReadFixed(root, "install_time", mInstall);
    ReadFixed(root, "quality_time", mQuality);
    // A burner is in this queue once at most, so this is room enough.
    mQueuedTrips.reserve(mSlots.size());
    // The work state comes first: SetQualityState(0) applies the look of the current work state
    // again.
    SetWorkState(0, false);
    SetQualityState(0);
}

void TLRGranny::AppendSlotChildren(TLRObject* slot, std::list<TLRObject*>& objects)
{
    // Init puts nothing but burners into mSlots, which makes this cast and the one in GetPrimus
    // valid.
    static_cast<TLRPrimus*>(slot)->GetChildObjects(objects);
}

TLRPrimus* TLRGranny::GetFreePrimus() const
{
    for (size_t i = 0; i < mSlots.size(); ++i)
        if (IsFree(GetPrimus(i)))
            return GetPrimus(i);
    return nullptr;
}

void TLRGranny::FilterProducts(TLROrder& order) const
{
    Filter(order, [this](eProduct product) {
        if (IsQueued(product))
            return false;
        for (const TTrigger& trigger : mButtons)
            if (trigger.button->GetProductType() == product)
                return GetFreePrimus() != nullptr && mWorkState == 0;
        // A product that has no button here is not hers to refuse.
        return true;
    });
}

void TLRGranny::OnPrimusButton(TLRButton* button)
{
    TLRPrimus* primus = nullptr;
    for (size_t i = 0; i < mSlots.size() && !primus; ++i)
        if (GetPrimus(i)->GetQualityButton() == button)
            primus = GetPrimus(i);
    if (!primus)
        return;
    // Tapped again while she is on her way to it: that trip answers it.
    const bool onHerWay = primus == mQualityTarget && (mQualityState == 1 || mQualityState == 2);
    // On the way back the served burner is still mQualityTarget, but the state is 3, so a new tap
    // on it counts.
    if (onHerWay || std::find(mQueuedTrips.begin(), mQueuedTrips.end(), primus) != mQueuedTrips.end())
        return;
    primus->SetTripAwaited(true);
    // Walking back (or at her table), she sets out at once; on a trip, it waits its turn.
    if (mQualityState == 0 || mQualityState == 3)
    {
        mQualityTarget = primus;
        SetQualityState(1);
    }
    else
        mQueuedTrips.push_back(primus);
}

void TLRGranny::EndQualityWork()
{
    mQualityTarget->SetTripAwaited(false);
    if (mQualityTarget->IsEmpty())
        kitchen::SignRefusal(mQualityTarget->GetQualityButton()->GetPosition());
    else
        mQualityTarget->SetQuality(true);
    if (mQueuedTrips.empty())
    {
        SetQualityState(3);
        return;
    }
    // She goes on from where she stands, without a walk to her table in between.
    mQualityTarget = mQueuedTrips.front();
    mQueuedTrips.erase(mQueuedTrips.begin());
    SetQualityState(1);
}

void TLRGranny::ApplyWorkLook(int state)
{
    switch (state)
    {
    case 0:
        PlayBody(mStand, "main");
        HideCooked();
        HideMoved();
        break;
    case 1:
        PlayBody(mWork, WorksFast() ? "work_fast" : "work");
        ShowCooked(mCurrentProduct, "main");
        SetMoved(mCurrentProduct, false);
        PlayProductSound(mCookingSounds, mCurrentProduct);
        break;
    case 2:
    case 3:
    case 4:
        PlayBody(mBring, "bring_dish");
        HideCooked();
        SetMoved(mCurrentProduct, true);
        break;
    case 5:
        PlayBody(mReturn, "move_back");
        HideCooked();
        HideMoved();
        break;
    default: break;
    }
}

void TLRGranny::SetWorkState(int state, bool restore)
{
    // On a restore the effects of entering the state have already happened, and its timers and
    // targets must survive.
    if (!restore)
        switch (state)
        {
        case 0:
            mCooking.Reset();
            mInstall.Reset();
            mCurrentProduct = kProductNone;
            mTarget = nullptr;
            break;
        // The order stays in the queue, with its ticket, until it is prepared.
        case 1: mCurrentProduct = mQueue.front(); break;
        case 2:
            // Entering this state drops the prepared order. Later returns to it use restore, since
            // a second erase would lose the next order.
            mQueue.erase(mQueue.begin());
            UpdateWorkTickets();
            break;
        case 3:
            // Callers make sure first that a burner is free, since mTarget is used at once. The
            // walk is level: only x changes.
            mTarget = GetFreePrimus();
            mInstall.Reset(); // a walk cut short by a quality trip installs anew
            mWalkTarget = TVec2(mTarget->GetPosition().x, mCurrentPosition.y);
            break;
        case 5:
            mTarget->Run(mCurrentProduct);
            mWalkTarget = GetPosition() + mBodyOffset;
            break;
        default: break;
        }
    ApplyWorkLook(state);
    mWorkState = state;
}

void TLRGranny::SetQualityState(int state)
{
    switch (state)
    {
    case 0:
        mQuality.Reset();
        mQualityTarget = nullptr;
        mQualityState = 0;
        // A trip that cut into carrying or installing sends her to a free burner again.
        if (mWorkState == 3 || mWorkState == 4)
        {
            // The burner is chosen anew, as the old target may have been taken during the trip.
            // With none free she waits, still holding the product.
            if (GetFreePrimus())
                SetWorkState(3, false);
            else
                SetWorkState(2, true);
        }
        else
            SetWorkState(mWorkState, true);
        // Leaves before the trip look below would cover the restored work look. A walk back that
        // was cut short needs no new target, as the trip ended at the same place by her table.
        return;
    case 1:
        mQuality.Reset(); // each trip's work takes its full time
        mWalkTarget = TVec2(mQualityTarget->GetPosition().x, mCurrentPosition.y);
        break;
    case 3: mWalkTarget = GetPosition() + mBodyOffset; break;
    default: break;
    }
    // The trip states look alike. What she was carrying is hidden, but mCurrentProduct keeps it
    // for the work look.
    PlayBody(mReturn, "main");
    HideCooked();
    HideMoved();
    mQualityState = state;
}

void TLRGranny::UpdateWork(float seconds)
{
    switch (mWorkState)
    {
    case 0:
        if (!mQueue.empty())
            SetWorkState(1, false);
        break;
    case 1:
        if (!kitchen::IsCookingHeld())
            mCooking.Advance(seconds);
        if (mCooking.Elapsed())
            SetWorkState(2, false);
        break;
    case 2:
        if (GetFreePrimus())
            SetWorkState(3, false);
        break;
    case 3:
        if (MoveGranny(seconds))
            SetWorkState(4, false);
        break;
    case 4:
        mInstall.Advance(seconds); // also while the tutorial holds cooking
        if (mInstall.Elapsed())
        {
            // The burner may have been taken meanwhile: she waits for a free one again.
            if (IsFree(mTarget))
                SetWorkState(5, false);
            else
                SetWorkState(2, true);
        }
        break;
    case 5:
        if (MoveGranny(seconds))
            SetWorkState(0, false);
        break;
    default: break;
    }
}

void TLRGranny::UpdateQuality(float seconds)
{
    switch (mQualityState)
    {
    case 1:
        if (MoveGranny(seconds))
            SetQualityState(2);
        break;
    case 2:
        // Held cooking stops this clock, but not her walks.
        if (!kitchen::IsCookingHeld())
            mQuality.Advance(seconds);
        if (mQuality.Elapsed())
            EndQualityWork();
        break;
    case 3:
        if (MoveGranny(seconds))
            SetQualityState(0);
        break;
    default: break;
    }
}

void TLRGranny::Update(float seconds)
{
    // The work gets no time during a trip: preparing that had 1.5 of 4 seconds behind it goes on
    // from 1.5.
    if (mQualityState != 0)
        UpdateQuality(seconds);
    else
        UpdateWork(seconds);
}
