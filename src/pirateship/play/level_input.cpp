// The pointer over the pirate-ship level: the object under it, what a tap does, the cursor
// picture, and the lighting of the sources that the hovered guest's order needs.
#include "pirateship/play/level.h"

#include <list>

#include "ox/drawspec.h"
#include "pirateship/play/room.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/colast.h"
#include "pirateship/sim/dishrules.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "toolkit/cursor.h"
#include "toolkit/picturehit.h"

using namespace VT51;

namespace {

constexpr const char* kInputArrowCursor = "cursor/arrow";
constexpr const char* kClickCursor = "cursor/click";
constexpr const char* kOpenCursor = "cursor/open";
constexpr const char* kGrabCursor = "cursor/grab";

// Objects are hit-tested where they stand.
const TDrawSpec& NeutralSpec()
{
    static const TDrawSpec spec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    return spec;
}

// The dish on the cook's counter, or the counter's box, is drawn at the point.
bool CounterDrawnAt(TPSItemPlace& counter, const TPoint& point)
{
    if (counter.GetDishPicture().DrawnCovers(point))
        return true;
    return counter.GetBoxSprite() && PictureCovers(*counter.GetBoxSprite(), point);
}

void Light(TPSGameObject* object, bool on)
{
    if (object)
        object->HighLight(on);
}

} // namespace

TPSGameObject* TPSLevel::ObjectUnder(const TPoint& point) const
{
    // A bubble asking for something is drawn over the room: where it shows, the tap is for it.
    for (TPSGameObject* object : mObjects)
        if (!object->mLocked && object->SignCovers(point))
            return object;
    // The waiting line's guests stand over the barrel tables and the kitchen beside the gangway
    // (each drawn at its row's height): where one of them is drawn, the press is for the line, as
    // the player sees her there. Asked after the tables, a press on a guest standing over the first
    // table's seated guest sent the heroine to the table and took no guest. A party being dragged
    // is held over its seats, where the tables answer as before.
    if (mQueue && !mQueue->CustomerGrabbed() && mQueue->HitTest(point, NeutralSpec()))
        return mQueue;
    // The counter's dish is drawn in front of the middle table: where it is drawn, a tap is for
    // it; elsewhere in its touch area only where no other object is hit (the table drawn there).
    TPSItemPlace* counterTouched = nullptr;
    for (TPSItemPlace* counter : {mItemPlace1, mItemPlace2})
        if (counter && counter->GetItem().code != psitems::kEmpty && counter->HitTest(point, NeutralSpec()))
        {
            if (CounterDrawnAt(*counter, point))
                return counter;
            counterTouched = counterTouched ? counterTouched : counter;
        }
    for (TPSGameObject* object : mObjects)
    {
        // A counter holding a dish was answered above.
        if ((object == mItemPlace1 || object == mItemPlace2) &&
            static_cast<TPSItemPlace*>(object)->GetItem().code != psitems::kEmpty)
            continue;
        if (object->GetObjectID() == kPsObjectCustomerPlace)
        {
            // A barrel table is one picture: a tap anywhere on it, on a seat a lesson holds back
            // too, is for the seat of the two whose order or dish it is.
            auto& seat = *static_cast<TPSCustomerPlace*>(object);
            if (seat.HitTestDrawn(point))
                if (TPSCustomerPlace* meant = SeatForTap(seat, point))
                    return meant;
            continue;
        }
        if (object->HitTest(point, NeutralSpec()))
            return object;
    }
    return counterTouched;
}

bool TPSLevel::LockedObjectUnder(const TPoint& point) const
{
    for (TPSGameObject* object : mObjects)
    {
        if (!object->mLocked || object == mKetta)
            continue;
        // Asked as if unlocked: every object's hit test refuses while it is locked.
        object->mLocked = false;
        const bool hit = object->HitTest(point, NeutralSpec());
        object->mLocked = true;
        if (hit)
            return true;
    }
    return false;
}

TPSCustomerPlace* TPSLevel::SeatForTap(TPSCustomerPlace& seat, const TPoint& point) const
{
    TPSCustomerPlace* partner = nullptr;
    for (TPSCustomerPlace* table : mTables)
        if (seat.SharesTableWith(*table))
            partner = table;
    TPSCustomerPlace* open[2] = {seat.mLocked ? nullptr : &seat, partner && !partner->mLocked ? partner : nullptr};
    // The player aimed at the guest drawn under the finger (the upper one where the two overlap):
    // hers is the tap when the heroine can serve her.
    TPSCustomerPlace* aimed = nullptr;
    for (TPSCustomerPlace* candidate : open)
        if (candidate && candidate->GuestDrawnAt(point) &&
            (!aimed || candidate->GetCustomer()->GetBodySprite()->GetLayer() >
                           aimed->GetCustomer()->GetBodySprite()->GetLayer()))
            aimed = candidate;
    if (aimed && mKetta && mKetta->CanServe(aimed))
        return aimed;
    // Elsewhere on the table (its guests sit close over it) the tap is for the seat whose order or
    // dish it is: the dish in her hand goes to the guest who ordered it before the neighbour's
    // money or plate is taken; else the seat she can serve now, the seat hit first; else the one
    // with a guest or its dishes, else the seat hit. A seat a lesson holds back is never chosen.
    for (TPSCustomerPlace* candidate : open)
        if (candidate && candidate->GetCustomer() && mKetta && mKetta->WouldHandOver(candidate))
            return candidate;
    for (TPSCustomerPlace* candidate : open)
        if (candidate && candidate->GetCustomer() && mKetta && mKetta->CanServe(candidate))
            return candidate;
    for (TPSCustomerPlace* candidate : open)
        if (candidate && candidate->GetCustomer())
            return candidate;
    return open[0] ? open[0] : open[1];
}

bool TPSLevel::OnMouseMove(const TPoint& point)
{
    if (mQueue)
        mQueue->OnMouseMove(point);
    // A party is dragged: what is under the pointer stays as it was.
    if (mCursorGrab)
        return true;
    mHoverObject = ObjectUnder(point);
    for (TPSCustomerPlace* table : mTables)
        if (table->HitTest(point, NeutralSpec()))
        {
            if (table != mHoverOrderObject)
            {
                UnlightHoveredOrder();
                mHighlightCode1 = table->GetItem().code;
                mHighlightCode2 = mHighlightCode3 = 0;
                HighLightOrder(mHighlightCode1, true);
                mHoverOrderObject = table;
            }
            break;
        }
    if (mCarPlace && mCarPlace != mHoverOrderObject && mCarPlace->HitTest(point, NeutralSpec()))
    {
        UnlightHoveredOrder();
        mHighlightCode1 = mCarPlace->GetItem().code;
        mHighlightCode2 = mCarPlace->GetItem2().code;
        mHighlightCode3 = mCarPlace->GetItem3().code;
        for (int code : {mHighlightCode1, mHighlightCode2, mHighlightCode3})
            HighLightOrder(code, true);
        mHoverOrderObject = mCarPlace;
    }
    // Over the floor the order goes dark; over another object it stays lit.
    if (!mHoverObject)
    {
        for (int code : {mHighlightCode1, mHighlightCode2, mHighlightCode3})
            HighLightOrder(code, false);
        mHoverOrderObject = nullptr;
    }
    UpdateCursor();
    return true;
}

void TPSLevel::UnlightHoveredOrder()
{
    if (!mHoverOrderObject)
        return;
    for (int code : {mHighlightCode1, mHighlightCode2, mHighlightCode3})
        HighLightOrder(code, false);
}

bool TPSLevel::OnMouseDown(const TPoint& point)
{
    OnMouseMove(point);
    if (mHoverObject)
    {
        // The line takes its own touches, even while the heroine is locked.
        if (mHoverObject->GetObjectID() == kPsObjectCustomerQueue)
            mQueue->OnMouseDown(point);
        // A bin a lesson holds is under the pointer only while it takes something from her hands.
        else if ((!mHoverObject->mLocked || mHoverObject->GetObjectID() == kPsObjectTrashSt) && mKetta)
            mKetta->AddObject(mHoverObject, TVec2(float(point.x), float(point.y)));
    }
    else if (mKetta && LockedObjectUnder(point))
        mKetta->Refuse(TVec2(float(point.x), float(point.y))); // what the lesson holds back is said
    UpdateCursor();
    return true;
}

bool TPSLevel::OnMouseUp(const TPoint& point)
{
    if (mQueue)
    {
        // A party let go over the tables where no seat takes it goes back to the line: said.
        const bool refused = mQueue->CustomerGrabbed() && !mQueue->PartyAtSeats() && mQueue->OverSeats(point);
        mQueue->OnMouseUp();
        if (refused && mKetta)
            mKetta->Refuse(TVec2(float(point.x), float(point.y)));
    }
    mCursorGrab = mCursorOpen = mCursorClick = false;
    UpdateCursor();
    return true;
}

void TPSLevel::UpdateCursor()
{
    bool TPSLevel::*shown = &TPSLevel::mCursorArrow;
    const char* image = kInputArrowCursor;
    if (mQueue && mQueue->CustomerGrabbed())
        shown = &TPSLevel::mCursorGrab, image = kGrabCursor;
    else if (mQueue && mQueue->CustomerOver())
        shown = &TPSLevel::mCursorOpen, image = kOpenCursor;
    else if (mHoverObject)
        shown = &TPSLevel::mCursorClick, image = kClickCursor;
    if (this->*shown)
        return;
    ShowCursorImage(image);
    mCursorGrab = mCursorOpen = mCursorClick = mCursorArrow = false;
    this->*shown = true;
}

// ---- order highlighting ----

void TPSLevel::HighLightOrder(int code, bool on)
{
    std::list<int> components;
    DecomposeOrder(components, code);
    for (int component : components)
        switch (component)
        {
        case psitems::kLeftUnit: Light(mRawLeft1, on); break;
        case psitems::kRightUnit: Light(mRawRight1, on), Light(mRoom, on); break;
        case 2 * psitems::kRightUnit: Light(mRawRight1, on), Light(mBatter, on); break;
        case psitems::kCentreUnit: Light(mRawCenter1, on); break;
        case 2 * psitems::kCentreUnit: Light(mRawCenter2, on); break;
        case psitems::kSauceUnit: Light(mSauce1, on); break;
        case 2 * psitems::kSauceUnit: Light(mSauce2, on); break;
        case psitems::kSnack: Light(mSnackBottom, on); break;
        case psitems::kDessert: Light(mDessert, on); break;
        case psitems::kCola: Light(mColaLeft, on); break;
        case psitems::kColaIce: Light(mColaLeft, on), Light(mIce, on); break;
        default: break;
        }
}

void TPSLevel::DecomposeOrder(std::list<int>& components, int code)
{
    // The snack and the dessert are their own component, as the colas are.
    if (code == psitems::kSnack || code == psitems::kDessert)
        components.push_back(code);
    else
        psdish::DecomposeOrder(components, code);
}
