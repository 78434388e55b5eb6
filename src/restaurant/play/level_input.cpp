// The pointer over the level: the object under it, taps, the cursor picture, and the
// highlighting of what the order of the guest under the pointer needs.
#include "restaurant/play/level.h"

#include "progress/datacontainer.h"
#include "restaurant/guests/car.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/jukebox.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/trigger.h"
#include "restaurant/play/ketta.h"
#include "toolkit/cursor.h"

using namespace VT51;

namespace {

// SetCursor indexes this table with an eCursor value, so the names must stand in the order of that
// enum. A name left out would leave a null pointer at the end of the array.
constexpr const char* kCursorNames[TLRLevel::kCursorCount] = {"cursor/click", "cursor/open", "cursor/grab",
                                                              "cursor/arrow"};
constexpr const char* kCountWrongClicksSwitch = "count_wrong_clicks";
constexpr const char* kWrongClicksCounter = "wrong_clicks";

// Takes a null car as not waiting. Pointing at the car and lighting its orders both ask here, so
// the two agree on when a car counts.
bool CarWaitsForOrders(const TLRCar* car)
{
    return car && car->GetState() == TLRCar::kStateAtWindow;
}

} // namespace

bool TLRLevel::OnMouseMove(const TPoint& point)
{
    // The queue hears of the move before the grab test, so it still gets the pointer's position
    // while a party is dragged.
    if (mCustomerQueue)
        mCustomerQueue->OnMouseMove(point);
    if (mCursorFlags[kCursorGrab])
        return true; // a party is dragged: what is under the pointer stays as it was
    mHoverObject = nullptr;
    bool hit = false;
    int hoverLayer = 0;
    for (TLRObject* object : mObjects)
    {
        TLRObject* reached = object;
        if (object->IsObjectID(kObjCustomerPlace))
        {
            // A guest table is one picture: a tap on a seat a lesson holds back is for the other
            // seat of its table when the lesson leaves that one usable.
            if (!object->HitTestUnlocked(point))
                continue;
            // The table mate may be returned here instead of the seat that was hit. The layer
            // compared below is still that of the seat that was hit.
            reached = OpenSeatOfTable(*static_cast<TLRCustomerPlace*>(object));
            if (!reached)
                continue;
        }
        else if (!object->HitTest(point))
            continue;
        hit = true;
        // The highest layer wins, and on a tie the object met first in mObjects stays. With layers
        // 3, 5 and 5 under the pointer, the second object is taken.
        if (!mHoverObject || object->GetLayer() > hoverLayer)
        {
            mHoverObject = reached;
            hoverLayer = object->GetLayer();
        }
    }
    // mPointedPlace is not cleared at the start of a move, unlike mHoverObject. A guest's place
    // stays pointed while the pointer crosses other objects, so the highlights of its order last
    // on the way to the ingredients.
    for (TLRCustomerPlace* place : mPlaces)
        if (place != mPointedPlace && place->HitTest(point))
            mPointedPlace = place;
    if (mCarPlace && mCarPlace != mPointedPlace && mCarPlace->HitTest(point) && CarWaitsForOrders(mCarPlace->GetCar()))
        mPointedPlace = mCarPlace;
    // The jukebox stands in front of whatever it overlaps.
    if (mJukeBox && mJukeBox->HitTest(point))
        mHoverObject = mJukeBox;
    // Over bare background, with no entry of mObjects hit, the pointed place is dropped. The next
    // UpdateHighLightOrders then puts the highlights out.
    if (!hit)
        mPointedPlace = nullptr;
    UpdateCursor();
    return true;
}

bool TLRLevel::OnMouseDown(const TPoint& point)
{
    // A press can come without a move before it, as on a touch screen, so the object under the
    // pointer is worked out afresh for this point.
    OnMouseMove(point);
    if (mHoverObject)
    {
        switch (mHoverObject->GetObjectID())
        {
        case kObjCustomerQueue: mCustomerQueue->OnMouseDown(); break;
        case kObjButton: static_cast<TLRButton*>(mHoverObject)->Click(); break;
        // Whatever is neither the queue nor a button becomes a visit for mKetta, with the tapped
        // point passed along.
        default: mKetta->AddObject(mHoverObject, TVec2(float(point.x), float(point.y))); break;
        }
    }
    else if (mLocked && LockedObjectUnder(point))
        mKetta->Refuse(TVec2(float(point.x), float(point.y))); // what the lesson holds back is said
    UpdateCursor();
    return true;
}

// Gives the seat itself when it is unlocked, else its table mate when there is one and that is
// unlocked, else null. OnMouseMove skips the table on null.
TLRCustomerPlace* TLRLevel::OpenSeatOfTable(TLRCustomerPlace& seat) const
{
    if (!seat.mLocked)
        return &seat;
    TLRCustomerPlace* mate = TLRCustomerPlace::FindTableMate(mPlaces, seat);
    return mate && !mate->mLocked ? mate : nullptr;
}

bool TLRLevel::LockedObjectUnder(const TPoint& point) const
{
    // SetAllLocked locks every entry of mObjects, so mKetta is left out here: a tap on her own
    // picture is not answered with a refusal.
    for (TLRObject* object : mObjects)
        if (object->mLocked && object != mKetta && object->HitTestUnlocked(point))
            return true;
    return false;
}

bool TLRLevel::OnMouseUp(const TPoint& point)
{
    if (mCustomerQueue)
    {
        // A party let go over the tables where no seat takes it goes back to the line: said.
        const bool refused = mCustomerQueue->CustomerGrabbed() && !mCustomerQueue->CustomerPreviewed() &&
                             mCustomerQueue->OverSeats(point);
        // The reason is asked for before the queue handles the release, while the party is still
        // held. The refusal is shown after the release.
        const str why = refused ? mCustomerQueue->WhyNotSeated(point) : str();
        mCustomerQueue->OnMouseUp();
        if (refused)
            mKetta->Refuse(TVec2(float(point.x), float(point.y)), why);
    }
    // Clearing the grab flag lets OnMouseMove look for objects again. It also makes UpdateCursor
    // below show its picture anew if it picks one of these three cursors.
    mCursorFlags[kCursorGrab] = mCursorFlags[kCursorOpen] = mCursorFlags[kCursorClick] = false;
    if (TDataContainer* data = TDataContainer::GetInstance(); data && data->GetInt(kCountWrongClicksSwitch, 0) == 1)
        data->SetInt(kWrongClicksCounter, data->GetInt(kWrongClicksCounter, 0) + 1);
    UpdateCursor();
    return true;
}

void TLRLevel::Refuse(const TVec2& where)
{
    if (mKetta)
        mKetta->Refuse(where);
}

void TLRLevel::UpdateCursor()
{
    // A held party comes before a party merely under the pointer, and that before any other
    // object. The arrow is left when none of these applies.
    eCursor cursor = kCursorArrow;
    if (mCustomerQueue && mCustomerQueue->CustomerGrabbed())
        cursor = kCursorGrab;
    else if (mCustomerQueue && mCustomerQueue->CustomerOver())
        cursor = kCursorOpen;
    else if (mHoverObject)
        cursor = kCursorClick;
    // Update calls this method every frame, so the picture is set only when the cursor differs
    // from the one flagged.
    if (!mCursorFlags[cursor])
        SetCursor(cursor);
}

void TLRLevel::SetCursor(eCursor cursor)
{
    // All flags are cleared first, so exactly one is set afterwards.
    mCursorFlags.fill(false);
    mCursorFlags[cursor] = true;
    ShowCursorImage(kCursorNames[cursor]);
}

TLRLevel::eCursor TLRLevel::GetCursor() const
{
    // Between the clearing in OnMouseUp and the next SetCursor no flag may be set; the arrow is
    // reported then.
    for (int cursor = 0; cursor < kCursorCount; ++cursor)
        if (mCursorFlags[size_t(cursor)])
            return eCursor(cursor);
    return kCursorArrow;
}

// ---- order highlighting ----

void TLRLevel::UpdateHighLightOrders()
{
    // Called every frame from Update; the work is done only when the pointed place differs from
    // the one last lit.
    if (mHighLightedPlace == mPointedPlace)
        return;
    ResetHighLight();
    if (!mPointedPlace)
    {
        mHighLightedPlace = nullptr;
        return;
    }
    if (mPointedPlace == mCarPlace)
    {
        const TLRCar* car = mCarPlace->GetCar();
        if (!car)
            return;
        // The car may have left the window since the pointer reached it, so its state is asked
        // again here.
        if (CarWaitsForOrders(car))
        {
            for (const TLROrder& order : car->GetOrders())
                HighLightOrder(order);
            mHighLightedPlace = mCarPlace;
        }
        return;
    }
    // Apart from mCarPlace, handled above, OnMouseMove takes mPointedPlace from mPlaces, which is
    // what makes this cast valid.
    auto* place = static_cast<TLRCustomerPlace*>(mPointedPlace);
    // A guest waiting for its food shows what its order needs.
    if (place->GetCustomer() && place->GetCustomer()->WaitsForFood())
    {
        HighLightOrder(place->GetCustomer()->GetOrder());
        // Recorded only once the order is lit. For a newly pointed place the test at the top
        // therefore keeps letting the call through, and a guest who starts waiting under a resting
        // pointer is lit on a later frame.
        mHighLightedPlace = place;
    }
}

void TLRLevel::ResetHighLight()
{
    // Every kind HighLightSource and HighLightOrder light; the room's sign follows the open orders
    // instead (OrdersChanged).
    for (TLRObject* object : mObjects)
        if (object->IsObjectID(kObjSource) || object->IsObjectID(kObjStation) || object->IsObjectID(kObjDishOfTheDay) ||
            object->IsObjectID(kObjMincedMeat))
            object->HighLight(false);
}

// Lights the first source of the product and stops there. The result tells HighLightOrder whether
// to look for another way to get the product.
bool TLRLevel::HighLightSource(eProduct product)
{
    for (TLRObject* object : mObjects)
        if (object->IsObjectID(kObjSource) && static_cast<TLRSource*>(object)->GetProductType() == product)
        {
            object->HighLight(true);
            return true;
        }
    return false;
}

void TLRLevel::HighLightOrder(const TLROrder& order)
{
    // Products without a source are looked for as raw ingredients; what is still missing then
    // is made by a station.
    TLROrder withoutSource;
    // Say an order holds A and B, and only A has a source: A's source lights and B is kept. If B
    // converts to C and D and only C has a source, that source lights and D ends up in missing,
    // for the stations and the minced meat below.
    for (eProduct product : order.GetProducts())
        if (!HighLightSource(product))
            withoutSource.AddToOrder(product);
    TLROrder raw;
    ConvertToRaw(raw, withoutSource);
    TLROrder missing;
    for (eProduct product : raw.GetProducts())
        if (!HighLightSource(product))
            missing.AddToOrder(product);
    for (TLRObject* object : mObjects)
    {
        // An object can answer to several kinds, so stoves and the granny's primus have to be
        // ruled out by name although they pass as stations.
        if (object->IsObjectID(kObjStation) && !object->IsObjectID(kObjStove) && !object->IsObjectID(kObjGrannyPrimus))
        {
            const auto* station = static_cast<const TLRStation*>(object);
            for (eProduct product : missing.GetProducts())
                if (station->IsProductType(product))
                {
                    object->HighLight(true);
                    break;
                }
        }
        else if (object->IsObjectID(kObjDishOfTheDay))
        {
            const auto* counter = static_cast<const TLRDishOfTheDay*>(object);
            // Compared with the whole order, not with what is missing, since the counter serves a
            // finished dish. A counter with no portions stays dark.
            if (order.Contain(*counter->GetDish()) && !counter->IsEmpty())
                object->HighLight(true);
        }
        else if (object->IsObjectID(kObjMincedMeat))
        {
            if (missing.FindProduct(static_cast<const TLRMincedMeat*>(object)->GetProductType()))
                object->HighLight(true);
        }
    }
}

// Works the sign out from scratch: it is lit when a counter that still has portions offers
// something the cooking manager finds among its orders. Without a cooking manager the sign goes
// out.
void TLRLevel::OrdersChanged()
{
    bool sign = false;
    if (const TLRCookingManager* cooking = TLRCookingManager::m_this)
        for (const TLRObject* object : mObjects)
            if (object->IsObjectID(kObjDishOfTheDay))
            {
                const auto* counter = static_cast<const TLRDishOfTheDay*>(object);
                if (!counter->IsEmpty() && cooking->ContainOrder(*counter->GetOrder()))
                {
                    sign = true;
                    break;
                }
            }
    for (TLRObject* object : mObjects)
        if (object->IsObjectID(kObjRoom))
        {
            object->HighLight(sign);
            break;
        }
}
