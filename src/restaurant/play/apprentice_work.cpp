// The apprentice's work: choosing what the open orders need, queueing its objects, and the
// visits with his single hand.
#include "restaurant/play/apprentice.h"

#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/granny.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/juicegranny.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/kitchen/primus.h"
#include "restaurant/kitchen/simplegranny.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/kitchen/trigger.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/level.h"

namespace {

// Both ends are included. A product numbered outside 1 to 63 is not looked for in the open orders,
// and FilterStationProducts drops it from any order it filters.
constexpr int kFirstProduct = 1;
constexpr int kLastProduct = 63;

// Null when no level is running; the callers test for that before they loop.
const std::list<TLRObject*>* LevelObjects()
{
    const TLRLevel* level = TLRLevel::m_this;
    return level ? &level->GetObjects() : nullptr;
}

// The dish is changed in place, so the callers pass a copy of his hand and store it back only
// after the whole step has worked.
bool PerformAction(TLRDish& dish, eProduct product)
{
    TLRCookingManager* cooking = TLRCookingManager::m_this;
    // One hand: the copy stands for both of the manager's hands.
    return cooking && cooking->PerformAction(dish, dish, product, false);
}

} // namespace

// Objects join at the back, so an ingredient's source has to be added before the station that uses
// it. Nothing checks for duplicates: an object added twice is queued twice.
void TLRApprentice::AddObject(TLRObject* object)
{
    if (mLocked || !object)
        return;
    mQueue.push_back(object);
}

void TLRApprentice::FalseCheckpoint()
{
    mQueue.clear();
    mHand = TLRDish();
}

// Needs a target, since ProcessObject reads it without a null test. A visit that did nothing drops
// the rest of the queue and the hand, because later visits may build on it: a station queued after
// its source is no use without the ingredient. Setting the unchanged position again puts the hand
// dish in place after its contents have changed.
void TLRApprentice::Action()
{
    if (!ProcessObject(mTarget))
        FalseCheckpoint();
    UpdateDishes();
    mTarget = nullptr;
    SetPosition(GetPosition());
}

// ---- visits ----

bool TLRApprentice::ProcessObject(TLRObject* object)
{
    // Triggers and primuses report success even when there was nothing to press, so a request that
    // closed while he was walking does not cost him his queue.
    if (object->IsObjectID(kObjTrigger))
    {
        static_cast<TLRTrigger*>(object)->Interact();
        return true;
    }
    if (object->IsObjectID(kObjGrannyPrimus))
    {
        TLRButton* button = static_cast<TLRPrimus*>(object)->GetQualityButton();
        if (button && button->Active())
            button->Click();
        return true;
    }
    if (object->IsObjectID(kObjStation))
        return ProcessStation(static_cast<TLRStation*>(object));
    if (object->IsObjectID(kObjSource))
        return TakeProduct(object, static_cast<TLRSource*>(object)->GetProductType(), false);
    if (object->IsObjectID(kObjMincedMeat))
    {
        auto* tray = static_cast<TLRMincedMeat*>(object);
        return tray->GetPortions() > 0 && TakeProduct(object, tray->GetProductType(), true);
    }
    return false;
}

bool TLRApprentice::TakeProduct(TLRObject* object, eProduct product, bool fromTray)
{
    // He carries one product at a time: with something in his hand, a visit to a source or tray
    // fails, and Action then empties the hand.
    if (!mHand.empty() || (!fromTray && product == kProductNone))
        return false;
    // The product is tried on a copy first, and taken from the object only if the copy accepts it.
    // His hand is written last, so a false from here leaves it as it was.
    TLRDish copy = mHand;
    if (!PerformAction(copy, product))
        return false;
    const eProduct taken =
        fromTray ? static_cast<TLRMincedMeat*>(object)->Take() : static_cast<TLRSource*>(object)->Take();
    if (taken != product)
        return false;
    mHand = copy;
    return true;
}

// One visit can start an empty station, take a finished product, or do both if the run is already
// over after the zero-second update. With raw meat in hand at an idle, empty chopper, the hand is
// emptied, the chopper runs, and the result is true while it works. If nothing was started and
// nothing taken, the result is false.
bool TLRApprentice::ProcessStation(TLRStation* station)
{
    bool ok = false;
    if (station->IsEmpty() && !station->IsWork())
    {
        const TLRAdditionOrder& added = mHand.GetAdditionOrder();
        if (added.size() == 1 && station->IsRawType(added.front()))
        {
            // The product is copied out before the hand is cleared, because the reference "added"
            // points into the hand's own order.
            const eProduct raw = added.front();
            mHand = TLRDish();
            station->Run(raw);
            ok = true;
        }
        else if (station->IsRawType(kProductNone))
        {
            // It starts from nothing; his hand keeps what it holds.
            station->Run(kProductNone);
            ok = true;
        }
    }
    // The checks below read the station's state after this update, which passes no time.
    station->Update(0.0f);
    if (station->IsWork() || station->IsEmpty())
        return ok;
    // A finished product: taken when his hand is free.
    const eProduct product = station->GetProductType();
    // The tests run from left to right, and Take comes last because it changes the station: it is
    // reached only when the hand is free and the copy has accepted the product.
    TLRDish copy = mHand;
    if (mHand.empty() && PerformAction(copy, product) && station->Take() == product)
    {
        mHand = copy;
        ok = true;
    }
    return ok;
}

// ---- choosing ----

bool TLRApprentice::QueueSource(eProduct product)
{
    // The first match in the level's list wins, whatever its distance from him. Trays without
    // portions are passed over, so a later source of the same product can still be found.
    const std::list<TLRObject*>* objects = LevelObjects();
    if (!objects)
        return false;
    for (TLRObject* object : *objects)
    {
        const bool source =
            object->IsObjectID(kObjSource) && static_cast<TLRSource*>(object)->GetProductType() == product;
        bool tray = false;
        if (object->IsObjectID(kObjMincedMeat))
        {
            const auto* minced = static_cast<const TLRMincedMeat*>(object);
            tray = minced->GetProductType() == product && minced->GetPortions() > 0;
        }
        if (source || tray)
        {
            AddObject(object);
            return true;
        }
    }
    return false;
}

bool TLRApprentice::QueueMeatChopper()
{
    const std::list<TLRObject*>* objects = LevelObjects();
    if (!objects)
        return false;
    for (TLRObject* object : *objects)
        if (object->IsObjectID(kObjMeatChopper) && !static_cast<TLRStation*>(object)->IsWork())
        {
            // The meat goes into the queue before the chopper, so that he arrives there with it in
            // his hand.
            QueueSource(kProductMeatRaw);
            AddObject(object);
            return true;
        }
    return false;
}

void TLRApprentice::FilterStationProducts(TLROrder& order) const
{
    const std::list<TLRObject*>* objects = LevelObjects();
    if (!objects)
        return;
    // Products still needed go to "kept", those covered by a station's contents to "made". If A is
    // cooked into B, both are ordered and a station holds A, then A is not kept and B lands in
    // "made". B may have been kept earlier or later in the loop, so "made" is taken out only after
    // the loop has ended.
    TLROrder kept, made;
    for (int p = kFirstProduct; p <= kLastProduct; ++p)
    {
        const auto product = eProduct(p);
        if (!order.FindProduct(product))
            continue;
        bool held = false;
        for (const TLRObject* object : *objects)
        {
            if (!object->IsObjectID(kObjStation))
                continue;
            const auto* station = static_cast<const TLRStation*>(object);
            if (station->IsEmpty() || station->GetProductType() != product)
                continue;
            held = true;
            // What it was made from and what it will be made into are covered as well.
            const eProduct ingredient = station->IsProductType(product) ? station->WhatNeed(product) : kProductNone;
            if (ingredient != kProductNone)
                made.AddToOrder(ingredient);
            const eProduct next = station->IsRawType(product) ? station->WhatCook(product) : kProductNone;
            if (next != kProductNone)
                made.AddToOrder(next);
        }
        if (!held)
            kept.AddToOrder(product);
    }
    for (eProduct product : made.GetProducts())
        kept.RemoveProduct(product);
    // The order is rebuilt, not trimmed: each product is in it at most once, however often it was
    // listed before.
    order = kept;
}

// Each holder narrows the same order in turn, so what is left at the end is covered by none of
// them. Helpers the level has not set are skipped.
void TLRApprentice::FilterProducts(TLROrder& order) const
{
    if (mKetta)
        mKetta->FilterProducts(order);
    if (mGranny)
        mGranny->FilterProducts(order);
    if (mSimpleGranny)
        mSimpleGranny->FilterProducts(order);
    if (mJuiceGranny)
        mJuiceGranny->FilterProducts(order);
    FilterStationProducts(order);
    for (const TLRDishOfTheDay* counter : mDishOfTheDay)
        if (counter)
            counter->FilterProducts(order);
}

bool TLRApprentice::QueueStation(TLRStation* station, const TLROrder& raw)
{
    // The lowest-numbered product that fits wins. The source is queued before the station, and a
    // product that needs no ingredient queues the station alone.
    for (int p = kFirstProduct; p <= kLastProduct; ++p)
    {
        const auto product = eProduct(p);
        if (!raw.FindProduct(product) || !station->IsProductType(product) || !station->IsEmpty() || station->IsWork())
            continue;
        const eProduct ingredient = station->WhatNeed(product);
        // A product whose ingredient no source gives is skipped.
        if (ingredient != kProductNone && !QueueSource(ingredient))
            continue;
        AddObject(station);
        return true;
    }
    return false;
}

void TLRApprentice::PrepareQueue()
{
    const std::list<TLRObject*>* objects = LevelObjects();
    // With his time used up he queues nothing and is not sent home from here either.
    if (mWorkingTimeLeft <= 0.0f || !objects)
        return;
    // Open quality requests come first.
    for (TLRObject* object : *objects)
    {
        if (object->IsObjectID(kObjStove))
        {
            auto* stove = static_cast<TLRStove*>(object);
            if (stove->GetRequestState() == TLRHeatStation::kRequestOpen && stove->GetQualityTrigger())
            {
                // For a stove its trigger is queued, for a primus the object itself, whose button
                // ProcessObject clicks.
                AddObject(stove->GetQualityTrigger());
                return;
            }
        }
        else if (object->IsObjectID(kObjGrannyPrimus) &&
                 static_cast<TLRPrimus*>(object)->GetRequestState() == TLRHeatStation::kRequestOpen)
        {
            AddObject(object);
            return;
        }
    }

    const TLRCookingManager* cooking = TLRCookingManager::m_this;
    TLROrder wanted;
    for (int p = kFirstProduct; p <= kLastProduct; ++p)
        if (cooking && cooking->FindInOrders(eProduct(p)))
            wanted.AddToOrder(eProduct(p));
    // Filtering comes before the conversion so that dishes already made do not ask for their
    // ingredients, and again after it because the ingredients may themselves be held or in the
    // making.
    FilterProducts(wanted);
    TLROrder raw = wanted;
    if (const TLRLevel* level = TLRLevel::m_this)
        level->ConvertToRaw(raw, wanted);
    FilterProducts(raw);

    // The first object in the level's list that can serve a raw need decides; the age of the
    // orders plays no part.
    for (TLRObject* object : *objects)
    {
        if (object->IsObjectID(kObjTrigger))
        {
            const eProduct product = static_cast<TLRSource*>(object)->GetProductType();
            if (raw.FindProduct(product))
            {
                QueueSource(product);
                return;
            }
        }
        else if (object->IsObjectID(kObjMincedMeat))
        {
            const auto* tray = static_cast<const TLRMincedMeat*>(object);
            // A tray is refilled only when its product is needed and no portions are left. If no
            // chopper is idle, the search goes on with the next object.
            if (raw.FindProduct(tray->GetProductType()) && tray->GetPortions() <= 0 && QueueMeatChopper())
                return;
        }
        else if (object->IsObjectID(kObjGrannyPrimus))
            continue;
        else if (object->IsObjectID(kObjStation) && QueueStation(static_cast<TLRStation*>(object), raw))
            return;
    }
    // Reached only when no quality request is open and no object could serve a need.
    MoveToHome();
}
