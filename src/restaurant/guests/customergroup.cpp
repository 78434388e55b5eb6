/*
 * Moves a party from the waiting line to its seats using three lists of the same guests: a working
 * order that is drawn and updated, the arrival order, which also carries ownership, and the order
 * fixed at the grab. A hit test picks the touched guest, pressing brings it to the front, and
 * moving tries the seat under the finger. Releasing hands each guest to the previewed seat of the
 * same index, or restores the arrival order. State is derived from the grabbed index and the
 * preview list, so both must be settled before guests are repositioned.
 */
#include "restaurant/guests/customergroup.h"

#include <algorithm>

#include "ox/xml.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/guestfiles.h"
#include "restaurant/guests/placeholder.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

constexpr int kDragLayer = 2000;
constexpr int kLayerStep = 3;

} // namespace

TLRCustomerGroup::TLRCustomerGroup()
{
    mCustomers.reserve(2);
    mLineOrder.reserve(2);
    mGrabOrder.reserve(2);
    mPreview.reserve(2);
    Init();
}

TLRCustomerGroup::~TLRCustomerGroup()
{
    // The other two lists alias the same pointers, so deletion goes through this one. OnMouseUp
    // empties it when the seats take over, and then nothing is deleted here.
    for (TLRCustomer* customer : mLineOrder)
        delete customer;
}

void TLRCustomerGroup::Init()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(guestfiles::kQueueFile) : nullptr;
    const TiXmlElement* queue = document ? document->FirstChildElement(str("customers_queue")) : nullptr;
    // Guests in line are spaced along x and dragged ones along y, so each step has one component
    // fixed at zero.
    mLineStep = TVec2(kitchen::AttributeFloat(queue, "off_between_customers_x"), 0.0f);
    mDragStep = TVec2(0.0f, kitchen::AttributeFloat(queue, "off_between_customers_y"));
}

void TLRCustomerGroup::Update(float seconds)
{
    for (TLRCustomer* customer : mCustomers)
        customer->Update(seconds);
    // Checked after the guests' own updates, so a guest that starts leaving in this frame takes
    // its companion along in the same frame.
    if (CustomersLeave())
    {
        FollowLeavingCustomer();
        ReleasePreview();
    }
}

// Runs on every update while someone is leaving; guests already leaving or gone are skipped so
// that their state is not set again.
void TLRCustomerGroup::FollowLeavingCustomer()
{
    // Only the first guest keeps its penalty flag, so the party costs one penalty however many
    // leave; every guest is counted lost by its own leaving.
    for (TLRCustomer* customer : mLineOrder)
        if (customer->GetState() != TLRCustomer::kStateLeavingLine && customer->GetState() != TLRCustomer::kStateGone)
            customer->SetState(TLRCustomer::kStateLeavingLine);
}

bool TLRCustomerGroup::HitTest(const TPoint& point)
{
    if (mLocked)
        return false;
    mOverCustomer = -1;
    // Later guests have higher layers, so the search runs from the back and the topmost hit wins.
    // Guests below the hit are not tested, only told that they are not hovered.
    for (int i = int(mCustomers.size()) - 1; i >= 0; --i)
    {
        if (mOverCustomer < 0)
        {
            if (mCustomers[size_t(i)]->HitTest(point))
                mOverCustomer = i;
        }
        else
            mCustomers[size_t(i)]->SetOver(false);
    }
    return mOverCustomer >= 0;
}

void TLRCustomerGroup::ResetOverCustomer()
{
    mOverCustomer = -1;
    for (TLRCustomer* customer : mCustomers)
        customer->SetOver(false);
}

void TLRCustomerGroup::DrawTouchAreas()
{
    for (TLRCustomer* customer : mCustomers)
        customer->DrawTouchAreas();
}

void TLRCustomerGroup::SetScale(float scale)
{
    for (TLRCustomer* customer : mCustomers)
        customer->SetScale(scale);
}

void TLRCustomerGroup::AddCustomer(TLRCustomer* customer)
{
    if (!customer)
        return;
    mCustomers.push_back(customer);
    mLineOrder.push_back(customer);
    mGrabOrder.push_back(customer);
    for (TLRCustomer* member : mCustomers)
        member->SetPartySize(int(mCustomers.size()));
}

void TLRCustomerGroup::AddCustomerPlace(TLRCustomerPlace* place)
{
    if (place)
        mPlaces.push_back(place);
}

void TLRCustomerGroup::SetQueuePosition(const TVec2& position)
{
    // While the party is dragged this is only remembered; the guests stay at the drag point or on
    // their previewed seats and use the new place once they are back in line.
    mQueuePosition = position;
    SetPositionAndLayer();
}

void TLRCustomerGroup::SetQueueScale(float scale)
{
    mQueueScale = scale;
    SetPositionAndLayer();
}

int TLRCustomerGroup::GetState() const
{
    if (mGrabbedCustomer < 0)
        return kStateInLine;
    return mPreview.empty() ? kStateDragged : kStateDraggedPreview;
}

TLRCustomerPlace* TLRCustomerGroup::Partner(const TLRCustomerPlace* seat) const
{
    // A null or unregistered seat is not found in mPlaces, which holds no nulls, so the seat is
    // dereferenced only when it is known.
    const bool known = std::find(mPlaces.begin(), mPlaces.end(), seat) != mPlaces.end();
    return known ? TLRCustomerPlace::FindTableMate(mPlaces, *seat) : nullptr;
}

void TLRCustomerGroup::SetStateForCurrPlates(int chairState, bool release)
{
    for (TLRCustomerPlace* place : mPreview)
        place->SetChairState(chairState);
    if (release)
        mPreview.clear();
}

void TLRCustomerGroup::FillCustomersFromPattern()
{
    // Undoes the reordering made by the grab and by previewing.
    mCustomers = mLineOrder;
}

void TLRCustomerGroup::FillCustomersFromGrabPattern()
{
    // The grab order has the grabbed guest in front, hence index 0. List and index must be reset
    // together, or the index would point at the wrong guest after a preview swap.
    mCustomers = mGrabOrder;
    mGrabbedCustomer = 0;
}

void TLRCustomerGroup::SetCustomersState(int state)
{
    // Mouse moves call this repeatedly; the comparison keeps a guest from entering the same state
    // again.
    for (TLRCustomer* customer : mCustomers)
        if (customer->GetState() != state)
            customer->SetState(state);
}

bool TLRCustomerGroup::CustomersLeave() const
{
    return std::any_of(mCustomers.begin(), mCustomers.end(), [](const TLRCustomer* customer) {
        return customer->GetState() == TLRCustomer::kStateLeavingLine;
    });
}

// An empty list also satisfies all_of, so a party whose guests were just seated is ready for
// deletion at once.
bool TLRCustomerGroup::NeedDelete() const
{
    // All of a leaving party goes before it is deleted, so every guest's leaving is counted.
    return std::all_of(mLineOrder.begin(), mLineOrder.end(),
                       [](const TLRCustomer* customer) { return customer->GetState() == TLRCustomer::kStateGone; });
}

void TLRCustomerGroup::SetPositionAndLayer()
{
    const int state = GetState();
    for (size_t i = 0; i < mCustomers.size(); ++i)
    {
        TLRCustomer* customer = mCustomers[i];
        const float step = float(i);
        if (state == kStateInLine)
        {
            customer->SetPosition(mQueuePosition + mLineStep * step);
            // With a queue y of 100 the guests get layers 100 and 103, so parties standing further
            // down are drawn over those above.
            customer->SetLayer(int(mQueuePosition.y) + kLayerStep * int(i));
            customer->GetMoodSprite()->SetVisible(i == 0);
        }
        else if (state == kStateDragged || i >= mPreview.size())
        {
            // Guest 0 is held at the drag point itself and guest 1 one mDragStep away. The size
            // check in the condition keeps mPreview from being indexed past its end.
            customer->SetPosition(mDragPosition + mDragStep * step);
            customer->SetLayer(kDragLayer + kLayerStep * int(i));
            customer->GetMoodSprite()->SetVisible(true);
        }
        else
        {
            const TLRCustomerPlace* seat = mPreview[i];
            customer->SetLeftDir(seat->IsMirrored());
            customer->SetPosition(seat->GetCustomerPosition());
            customer->SetLayer(seat->GetCustomerLayer());
            customer->GetMoodSprite()->SetVisible(true);
        }
    }
    if (state == kStateInLine)
    {
        SetScale(mQueueScale);
        for (TLRCustomer* customer : mCustomers)
            customer->SetLeftDir(false);
    }
    else
        SetScale(1.0f);
}

void TLRCustomerGroup::OnMouseDown()
{
    if (mOverCustomer < 0)
        return;
    // Neighbour swaps bring the touched guest to the front and keep the others in order: touching
    // B in {A, B} gives {B, A}. HitTest must have set mOverCustomer beforehand.
    for (size_t i = size_t(mOverCustomer); i > 0; --i)
        std::swap(mCustomers[i], mCustomers[i - 1]);
    mGrabOrder = mCustomers;
    mOverCustomer = -1;
    mGrabbedCustomer = 0;
    SetPositionAndLayer();
}

void TLRCustomerGroup::OnMouseMove(const TPoint& point, TLRCustomerPlace* seat)
{
    // Stored even when nobody is grabbed, because OnMouseDown places the guests at the last known
    // point.
    mDragPosition = TVec2(float(point.x), float(point.y));
    mHints.FollowFinger(point);
    if (mGrabbedCustomer < 0)
    {
        mHints.Show(-1);
        return;
    }
    if (seat && seat->GetObjectID() == kObjCustomerPlace && !CustomersLeave())
    {
        if (CustomersSeating(seat))
        {
            SetCustomersState(TLRCustomer::kStateOverTable);
            mHints.Show(-1);
        }
        else
        {
            // CustomersSeating has already released the chairs; the guest order may still hold a
            // swap from an earlier preview and is put back here.
            FillCustomersFromGrabPattern();
            SetCustomersState(TLRCustomer::kStateWaitingInLine);
            // A single guest can be refused because of dishes left on the seat, which the
            // preceding CustomersSeating call recorded; a pair is always told that it needs two
            // seats.
            if (mCustomers.size() == 1)
                mHints.Show(mSeatHasDishes ? kHintClearDishes : kHintNeed1Seat);
            else
                mHints.Show(kHintNeed2Seats);
        }
        SetPositionAndLayer();
        return;
    }
    mHints.Show(-1);
    ReleasePreview();
    FillCustomersFromGrabPattern();
    // A leaving guest keeps its state; setting it back to waiting would cancel the departure.
    if (!CustomersLeave())
        SetCustomersState(TLRCustomer::kStateWaitingInLine);
    SetPositionAndLayer();
}

bool TLRCustomerGroup::CustomersSeating(TLRCustomerPlace* seat)
{
    mSeatHasDishes = false;
    if (seat->GetCustomer())
    {
        mSeatHasDishes = seat->HaveDirtyItem();
        ReleasePreview();
        return false;
    }
    // The finger may move between seats already previewed. The guests then change places and the
    // seat list stays: with {A, B}, A grabbed and the finger on the second seat, the result is {B,
    // A} with grabbed index 1.
    const auto previewed = std::find(mPreview.begin(), mPreview.end(), seat);
    if (previewed != mPreview.end())
    {
        const int target = int(previewed - mPreview.begin());
        for (int i = mGrabbedCustomer; i < target; ++i)
            std::swap(mCustomers[size_t(i)], mCustomers[size_t(i + 1)]);
        for (int i = mGrabbedCustomer; i > target; --i)
            std::swap(mCustomers[size_t(i)], mCustomers[size_t(i - 1)]);
        mGrabbedCustomer = target;
        SetStateForCurrPlates(0, false);
        return true;
    }
    ReleasePreview();
    // Treats a call with nobody grabbed as if the first guest were held.
    const int grabbed = std::max(mGrabbedCustomer, 0);
    TLRCustomerPlace* cursor = seat;
    // Seats for guests ahead of the grabbed one go in at the front, which keeps mPreview[i]
    // matched to mCustomers[i]. With grabbed index 1 the list becomes {partner, seat}.
    for (int k = grabbed - 1; k >= 0; --k)
    {
        cursor = Partner(cursor);
        if (!cursor || !cursor->TakesAGuest())
        {
            ReleasePreview();
            return false;
        }
        mPreview.insert(mPreview.begin(), cursor);
    }
    mPreview.push_back(seat);
    cursor = seat;
    for (size_t k = size_t(grabbed) + 1; k < mCustomers.size(); ++k)
    {
        cursor = Partner(cursor);
        if (!cursor || !cursor->TakesAGuest())
        {
            ReleasePreview();
            return false;
        }
        mPreview.push_back(cursor);
    }
    SetStateForCurrPlates(0, false);
    return true;
}

void TLRCustomerGroup::OnMouseUp()
{
    if (GetState() != kStateDraggedPreview || CustomersLeave())
    {
        // The grab has to be cleared before SetPositionAndLayer, which would otherwise still see a
        // dragged party and not return it to the line.
        mGrabbedCustomer = -1;
        mOverCustomer = -1;
        ReleasePreview();
        FillCustomersFromPattern();
        SetPositionAndLayer();
        return;
    }
    for (size_t i = 0; i < mCustomers.size(); ++i)
        mPreview[i]->SetCustomer(mCustomers[i]);
    if (!TLRPlaceHolder::mInstance)
        TLRPlaceHolder::Create();
    TLRPlaceHolder::mInstance->UpdateCustomerLinks();
    // The seats own the guests from SetCustomer on; dropping the pointers here prevents a second
    // delete and lets NeedDelete report true.
    mLineOrder.clear();
    mGrabbedCustomer = -1;
    mOverCustomer = -1;
    // Forgets the seats but leaves their chairs drawn in, unlike ReleasePreview, which would send
    // them back to the empty position.
    SetStateForCurrPlates(0, true);
}

void TLRCustomerGroup::ChangeCustomersMood(int amount)
{
    for (TLRCustomer* customer : mCustomers)
        customer->ChangeMood(amount);
}

void TLRCustomerGroup::JukeBoxIncMood()
{
    for (TLRCustomer* customer : mCustomers)
        if (!customer->HasLeftSeat())
            customer->JukeBoxIncMood();
}

void TLRCustomerGroup::SetDenyOrder(bool deny)
{
    for (TLRCustomer* customer : mCustomers)
        customer->SetDenyOrder(deny);
}

void TLRCustomerGroup::SetDenyDecreaseMood(bool deny)
{
    for (TLRCustomer* customer : mCustomers)
        customer->SetDenyDecreaseMood(deny);
}
