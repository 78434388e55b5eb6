/*
 * Moves a party between the waiting row, the finger and the tables. Its state is not stored but
 * follows from the grabbed index and the target list, so a change to either needs
 * SetPositionAndLayer afterwards to show. The same guests are kept in three orders: the current
 * one, matched index by index to the target tables; the arrival order, which also carries
 * ownership and comes back when a drag fails; and the grab order, which comes back when a drag
 * leaves the tables. A press takes its member from the last hit test.
 */
#include "pirateship/sim/party.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ox/xml.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/tablelist.h"
#include "toolkit/picturehit.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spritetext.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// Layer of the leading member during a drag; those behind it get 2003, 2006 and so on. In the row
// the layer comes from the y position instead.
constexpr int kDragLayer = 2000;
constexpr int kLayerStep = 3;
// Party sizes the arrival schedule makes: one or two.
constexpr size_t kUsualPartySize = 2;

} // namespace

TPSCustomerGroup::TPSCustomerGroup()
{
    mCustomers.reserve(kUsualPartySize);
    mArrivalOrder.reserve(kUsualPartySize);
    mGrabOrder.reserve(kUsualPartySize);
    mTargets.reserve(kUsualPartySize);
    Init();
}

TPSCustomerGroup::~TPSCustomerGroup()
{
    // Only this list is used for deleting: the other two hold the same pointers, and OnMouseUp
    // empties this one once the tables have taken the guests over.
    for (TPSCustomer* customer : mArrivalOrder)
        delete customer;
}

void TPSCustomerGroup::Init()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(kQueueFile) : nullptr;
    const TiXmlElement* queue = document ? document->FirstChildElement(str("customers_queue")) : nullptr;
    // The row spreads sideways and a dragged party spreads vertically, so each step uses one axis
    // and leaves the other at 0.
    mRowStep = TVec2(xmlattr::AttributeFloat(queue, "off_between_customers_x"), 0.0f);
    mDragStep = TVec2(0.0f, xmlattr::AttributeFloat(queue, "off_between_customers_y"));
}

void TPSCustomerGroup::AddCustomer(TPSCustomer* customer)
{
    if (!customer)
        return;
    mCustomers.push_back(customer);
    mArrivalOrder.push_back(customer);
    mGrabOrder.push_back(customer);
    // Earlier members are told again, because the size grows with each call: when a second guest
    // joins, the first goes from 1 to 2.
    for (TPSCustomer* member : mCustomers)
        member->SetPartySize(int(mCustomers.size()));
}

void TPSCustomerGroup::AddCustomerPlace(TPSCustomerPlace* place)
{
    if (place)
        mPlaces.push_back(place);
}

void TPSCustomerGroup::Update(float dt)
{
    for (TPSCustomer* customer : mCustomers)
        customer->Update(dt);
    if (CustomersLeave())
        ReleaseTargets();
}

bool TPSCustomerGroup::HitTest(const TPoint& point, const TDrawSpec& spec)
{
    if (mLocked)
        return false;
    mOverCustomer = -1;
    // Runs from last to first because later members get the higher layers in the row. The first
    // hit wins, and the members still to come lose their over mark without being tested.
    for (int i = int(mCustomers.size()) - 1; i >= 0; --i)
    {
        if (mOverCustomer < 0)
        {
            if (mCustomers[size_t(i)]->HitTest(point, spec))
                mOverCustomer = i;
        }
        else
            mCustomers[size_t(i)]->SetOver(false);
    }
    // Waiting side by side, the party is one picture: the seam between two guests takes the press
    // too, for the nearer one.
    if (mOverCustomer < 0 && mGrabbedCustomer < 0)
    {
        mOverCustomer = MemberAtSeam(point);
        if (mOverCustomer >= 0)
            mCustomers[size_t(mOverCustomer)]->SetOver(true);
    }
    return mOverCustomer >= 0;
}

int TPSCustomerGroup::MemberAtSeam(const TPoint& point) const
{
    for (size_t i = 0; i + 1 < mCustomers.size(); ++i)
    {
        const TRect a = PictureBounds(*mCustomers[i]->GetBodySprite());
        const TRect b = PictureBounds(*mCustomers[i + 1]->GetBodySprite());
        // A member whose picture has no width has no usable middle, so its seams are skipped.
        if (a.right <= a.left || b.right <= b.left)
            continue;
        const int centreA = (a.left + a.right) / 2;
        const int centreB = (b.left + b.right) / 2;
        // The right edge is excluded. With middles at 100 and 160, x from 100 to 159 counts as the
        // seam; 130 is equally far from both and goes to the earlier member, 131 to the later one.
        const bool across = point.x >= std::min(centreA, centreB) && point.x < std::max(centreA, centreB);
        const bool level = point.y >= std::max(a.top, b.top) && point.y < std::min(a.bottom, b.bottom);
        if (across && level)
            return std::abs(point.x - centreA) <= std::abs(point.x - centreB) ? int(i) : int(i + 1);
    }
    return -1;
}

void TPSCustomerGroup::ResetOverCustomer()
{
    mOverCustomer = -1;
    for (TPSCustomer* customer : mCustomers)
        customer->SetOver(false);
}

void TPSCustomerGroup::SetScale(float scale)
{
    TPSGameObject::SetScale(scale);
    for (TPSCustomer* customer : mCustomers)
        customer->SetScale(scale);
}

void TPSCustomerGroup::DrawTouchAreas()
{
    for (TPSCustomer* customer : mCustomers)
        customer->DrawTouchAreas();
}

int TPSCustomerGroup::GetState() const
{
    // The grabbed index is tested first, so clearing it puts the party back in the row even while
    // target tables are still listed.
    if (mGrabbedCustomer < 0)
        return kStateWaitingInRow;
    return mTargets.empty() ? kStateFollowingFinger : kStateAtTargetTables;
}

int TPSCustomerGroup::IndexOf(const TPSCustomerPlace* place) const
{
    const auto found = std::find(mPlaces.begin(), mPlaces.end(), place);
    return found == mPlaces.end() ? -1 : int(found - mPlaces.begin());
}

TPSCustomerPlace* TPSCustomerGroup::GetNextPlace(TPSCustomerPlace* place) const
{
    const int index = IndexOf(place);
    if (index < 0)
        return nullptr;
    // Pairs go by the table's number, neighbours by its place in the list. For an odd number the
    // partner is the following entry; an even number is passed to GetPrevPlace, which takes the
    // entry before. Each method forwards only the parity the other handles itself, so the two
    // calls cannot loop.
    if (place->GetNumber() % 2 == 0)
        return GetPrevPlace(place);
    return size_t(index) + 1 < mPlaces.size() ? mPlaces[size_t(index) + 1] : nullptr;
}

TPSCustomerPlace* TPSCustomerGroup::GetPrevPlace(TPSCustomerPlace* place) const
{
    const int index = IndexOf(place);
    if (index <= 0)
        return nullptr;
    if (place->GetNumber() % 2 != 0)
        return GetNextPlace(place);
    return mPlaces[size_t(index) - 1];
}

void TPSCustomerGroup::SetStateForCurrPlates(int state, bool clear)
{
    for (TPSCustomerPlace* place : mTargets)
        place->SetChairState(state);
    if (clear)
        mTargets.clear();
}

void TPSCustomerGroup::FillCustomersFromPattern()
{
    mCustomers = mArrivalOrder;
}

void TPSCustomerGroup::FillCustomersFromGrabPattern()
{
    // The held member is at the front of the grab order, so the grabbed index has to return to 0
    // together with the list.
    mCustomers = mGrabOrder;
    mGrabbedCustomer = 0;
}

void TPSCustomerGroup::SetCustomersState(int state)
{
    // Mouse moves ask for the same state again and again; members already in it are left alone.
    for (TPSCustomer* customer : mCustomers)
        if (customer->GetState() != state)
            customer->SetState(state);
}

bool TPSCustomerGroup::CustomersLeave() const
{
    return std::any_of(mCustomers.begin(), mCustomers.end(), [](TPSCustomer* customer) {
        return customer->GetState() == TPSCustomer::kStateLeavingRowAngry;
    });
}

bool TPSCustomerGroup::NeedDelete() const
{
    // An empty list means seated, but also a party that has not been given a guest yet, so guests
    // must be added before this is asked.
    return mArrivalOrder.empty() || std::any_of(mArrivalOrder.begin(), mArrivalOrder.end(), [](TPSCustomer* customer) {
               return customer->GetState() == TPSCustomer::kStateGone;
           });
}

void TPSCustomerGroup::SetQueuePosition(const TVec2& position)
{
    mRowPosition = position;
    SetPositionAndLayer();
}

void TPSCustomerGroup::SetQueueScale(float scale)
{
    mRowScale = scale;
    SetPositionAndLayer();
}

void TPSCustomerGroup::SetPositionAndLayer()
{
    const int state = GetState();
    for (size_t i = 0; i < mCustomers.size(); ++i)
    {
        TPSCustomer* customer = mCustomers[i];
        const int step = int(i);
        if (state == kStateWaitingInRow)
        {
            // With a row position of (200, 400) and a step of 50, the members stand at x 200 and
            // 250, on layers 400 and 403.
            customer->SetPosition(mRowPosition + mRowStep * float(step), true);
            customer->SetLayer(int(mRowPosition.y) + kLayerStep * step);
            // In the row the first member's mood sprite stands for the whole party; in the other
            // states each member shows its own.
            customer->GetMoodSprite()->SetVisible(i == 0);
        }
        else if (state == kStateFollowingFinger || i >= mTargets.size())
        {
            customer->SetPosition(mFingerPosition + mDragStep * float(step), true);
            customer->SetLayer(kDragLayer + kLayerStep * step);
            customer->GetMoodSprite()->SetVisible(true);
        }
        else
        {
            const TPSCustomerPlace* place = mTargets[i];
            customer->SetLeftDir(place->IsMirrored());
            customer->SetPosition(place->GetSeatPosition(), true);
            customer->SetLayer(place->GetSeatLayer());
            customer->GetMoodSprite()->SetVisible(true);
        }
    }
    if (state == kStateWaitingInRow)
    {
        // The row has its own scale, while dragged and seated members are shown at full size.
        // Facing is reset too, as a mirrored table may have turned a member.
        SetScale(mRowScale);
        for (TPSCustomer* customer : mCustomers)
            customer->SetLeftDir(false);
    }
    else
        SetScale(1.0f);
}

void TPSCustomerGroup::OnMouseDown()
{
    if (mOverCustomer < 0)
        return;
    // The pressed member leads; the others keep their order behind it.
    for (size_t i = size_t(mOverCustomer); i > 0; --i)
        std::swap(mCustomers[i], mCustomers[i - 1]);
    // Saved after the reordering, so that later moves can return to this order with the held
    // member in front.
    mGrabOrder = mCustomers;
    mOverCustomer = -1;
    mGrabbedCustomer = 0;
    SetPositionAndLayer();
}

void TPSCustomerGroup::OnMouseMove(const TPoint& point, TPSCustomerPlace* place)
{
    // Stored even when nobody is grabbed, because OnMouseDown places the party at this point
    // without receiving one itself.
    mFingerPosition = TVec2(float(point.x), float(point.y));
    mHints.FollowFinger(point);
    if (mGrabbedCustomer < 0)
    {
        mHints.Show(-1);
        return;
    }
    const bool overTable = place && place->GetObjectID() == kPsObjectCustomerPlace && !CustomersLeave();
    // The call does more than test: it sets up the targets and may reorder the members. When it
    // fails it has already released the targets, so the next branch does not.
    if (overTable && CustomersSeating(place))
    {
        SetCustomersState(TPSCustomer::kStateHeld);
        mHints.Show(-1);
    }
    else if (overTable)
    {
        FillCustomersFromGrabPattern();
        SetCustomersState(TPSCustomer::kStateWaitingInRow);
        // A single guest is refused only when the table is occupied, so the dirty dish flag just
        // set by CustomersSeating decides between the two hints.
        if (mCustomers.size() == 1)
            mHints.Show(mDirtyDishes ? kHintClearDishes : kHintNeed1Seat);
        else
            mHints.Show(kHintNeed2Seats);
    }
    else
    {
        mHints.Show(-1);
        ReleaseTargets();
        FillCustomersFromGrabPattern();
        // A member walking out in anger must keep that state; setting the waiting state would
        // cancel the leaving.
        if (!CustomersLeave())
            SetCustomersState(TPSCustomer::kStateWaitingInRow);
    }
    SetPositionAndLayer();
}

bool TPSCustomerGroup::CustomersSeating(TPSCustomerPlace* place)
{
    mDirtyDishes = false;
    if (place->GetCustomer())
    {
        mDirtyDishes = place->DirtyPlate();
        ReleaseTargets();
        return false;
    }
    const auto offered = std::find(mTargets.begin(), mTargets.end(), place);
    if (offered != mTargets.end())
    {
        // The held member moves to the table under the finger; the others keep their order.
        const int target = int(offered - mTargets.begin());
        // Members and tables are matched by index, so the held member is moved to the index of the
        // table under the finger. With A held in A, B and that table at index 1, the order becomes
        // B, A and the grabbed index 1.
        for (int i = mGrabbedCustomer; i < target; ++i)
            std::swap(mCustomers[size_t(i)], mCustomers[size_t(i + 1)]);
        for (int i = mGrabbedCustomer; i > target; --i)
            std::swap(mCustomers[size_t(i)], mCustomers[size_t(i - 1)]);
        mGrabbedCustomer = target;
        SetStateForCurrPlates(0, false);
        return true;
    }
    // The grabbed index is kept from the previous arrangement, so a party dragged straight on to
    // another pair still has its held member in the right place.
    ReleaseTargets();
    const int count = int(mCustomers.size());
    // A table counts once only: a party larger than a pair would otherwise come back round to
    // a table it has already taken and seat two guests on it.
    const auto takeable = [this](TPSCustomerPlace* table) {
        return table && !table->GetCustomer() && std::find(mTargets.begin(), mTargets.end(), table) == mTargets.end();
    };
    TPSCustomerPlace* cursor = place;
    // Members ahead of the held one get their tables first, inserted at the front so that the held
    // member's table lands at its own index.
    for (int i = mGrabbedCustomer - 1; i >= 0; --i)
    {
        cursor = GetPrevPlace(cursor);
        if (!takeable(cursor))
        {
            ReleaseTargets();
            return false;
        }
        mTargets.insert(mTargets.begin(), cursor);
    }
    mTargets.push_back(place);
    cursor = place;
    for (int i = mGrabbedCustomer + 1; i < count; ++i)
    {
        cursor = GetNextPlace(cursor);
        if (!takeable(cursor))
        {
            ReleaseTargets();
            return false;
        }
        // At the front: a new pair puts the held member at the partner table; the next move over
        // the same table brings it back under the finger.
        mTargets.insert(mTargets.begin(), cursor);
    }
    SetStateForCurrPlates(0, false);
    return true;
}

void TPSCustomerGroup::OnMouseUp()
{
    // Has to be asked before the grabbed index is cleared, since the state is derived from it.
    if (GetState() == kStateAtTargetTables && !CustomersLeave())
    {
        if (!TPSPlaceHolder::GetInstance())
            TPSPlaceHolder::Create();
        for (size_t i = 0; i < mCustomers.size() && i < mTargets.size(); ++i)
        {
            mTargets[i]->SetCustomer(mCustomers[i]);
            TPSPlaceHolder::GetInstance()->UpdateCustomerLinks();
        }
        mGrabbedCustomer = -1;
        // Gives up ownership: the destructor will no longer delete these guests, and NeedDelete
        // now answers true.
        mArrivalOrder.clear();
        mOverCustomer = -1;
        // Empties the targets with chair state 0, where ReleaseTargets would put the chairs back
        // to 1 under the seated guests.
        SetStateForCurrPlates(0, true);
        return;
    }
    // The drag failed. The index is cleared before the placing below, so the party counts as
    // waiting and returns to its row position in arrival order.
    mGrabbedCustomer = -1;
    mOverCustomer = -1;
    ReleaseTargets();
    FillCustomersFromPattern();
    SetPositionAndLayer();
}

bool TPSCustomerGroup::DirectorNoiseStarted() const
{
    // One member is enough to report the noise for the party, while the two methods below pass
    // their call to each member.
    return std::any_of(mCustomers.begin(), mCustomers.end(),
                       [](TPSCustomer* customer) { return customer->DirectorNoiseStarted(); });
}

void TPSCustomerGroup::DirectorDecreaseMood()
{
    for (TPSCustomer* customer : mCustomers)
        customer->DirectorDecreaseMood();
}

void TPSCustomerGroup::DirectorNoiseProcessed()
{
    for (TPSCustomer* customer : mCustomers)
        customer->DirectorNoiseProcessed();
}

void TPSCustomerGroup::SetDenyOrder(bool deny)
{
    // Reaches the members present at the time of the call; a guest added later does not receive
    // the setting.
    for (TPSCustomer* customer : mCustomers)
        customer->SetNoOrder(deny);
}

void TPSCustomerGroup::SetDenyDecreaseMood(bool deny)
{
    for (TPSCustomer* customer : mCustomers)
        customer->SetNoMoodLoss(deny);
}
