/*
 * Runs the arrivals of a level. The guest schedule becomes two lists, walk-ins and cars, with a
 * cursor on the next entry due, and just that entry's countdown runs down. A due walk-in party
 * enters the line at index 0 and pushes the others deeper; a due car takes the single car slot.
 * Each frame first updates and removes what is there, then tries new arrivals, so a slot freed in
 * a frame can be filled in the same one. Pointer events go on to the parties together with the
 * seat they would get, found among the registered seats.
 */
#include "restaurant/guests/customerqueue.h"

#include <algorithm>
#include <iterator>

#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "restaurant/guests/car.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/guestfiles.h"
#include "restaurant/guests/guestlines.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/gamerandom.h"
#include "toolkit/guestschedule.h"
#include "toolkit/localstring.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/timer.h"

using namespace VT51;

namespace {

// Tables seat two.
constexpr int kMaxPartySize = 2;
constexpr float kFirstArrivalDelay = 1.0f;
// The least a forced try takes off the countdown; it counts only when less than this is left, or
// the party is already overdue.
constexpr float kForcedStep = 0.1f;

int CurrentWorld()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? progress->mWorld : 0;
}

// Both delay and countdown start from the time read; AddCustomer and AddCar run down countdown
// alone, so delay keeps the scheduled value. The copy has room for five orders, so the source
// array must not be longer.
TLRCustomerQueue::TCustomerInfo ConvertEntry(const TGuestEntry& read, int world)
{
    TLRCustomerQueue::TCustomerInfo entry;
    entry.kind = ConverCustomerType(world, read.type);
    entry.color = read.color;
    entry.count = read.count;
    entry.delay = entry.countdown = read.time;
    entry.sortTime = read.absTime;
    std::copy(std::begin(read.orders), std::end(read.orders), std::begin(entry.orders));
    entry.bonus = read.bonus;
    return entry;
}

} // namespace

TLRCustomerQueue::TLRCustomerQueue()
{
    mRandom.Seed(PlatformSeed());
    Init();
}

// Defaulted here and not in the header because the unique_ptr members need the full TLRCar and
// TLRCustomerGroup types to delete them, and the header only declares those.
TLRCustomerQueue::~TLRCustomerQueue() = default; // the parties, their guests and the car

void TLRCustomerQueue::Init()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(guestfiles::kQueueFile) : nullptr;
    const TiXmlElement* queue = document ? document->FirstChildElement(str("customers_queue")) : nullptr;
    // A negative count becomes 0, as the value sizes the arrays below. With 0 places AddCustomer
    // and ForceCustomer must leave early, since both index the place at mPlaceCount - 1.
    mPlaceCount = std::max(kitchen::AttributeInt(queue, "num_places_in_queue"), 0);
    if (mPlaceCount == 0)
        oxWriteDbg(str::getFormatted("Warning: %s gives the waiting line no places: no guest arrives",
                                     guestfiles::kQueueFile));
    mPositions.assign(size_t(mPlaceCount), TVec2());
    mScales.assign(size_t(mPlaceCount), 0.0f);
    // Clearing before the resize drops parties from an earlier call; resize alone would keep them.
    mGroups.clear();
    mGroups.resize(size_t(mPlaceCount));
    // The file numbers places from 1 and the arrays from 0, so pos_x1, pos_y1 and scale1 describe
    // index 0, where parties enter.
    for (int n = 1; n <= mPlaceCount; ++n)
    {
        mPositions[size_t(n - 1)] = TVec2(kitchen::AttributeFloat(queue, str::getFormatted("pos_x%d", n).get_utf8()),
                                          kitchen::AttributeFloat(queue, str::getFormatted("pos_y%d", n).get_utf8()));
        mScales[size_t(n - 1)] = kitchen::AttributeFloat(queue, str::getFormatted("scale%d", n).get_utf8());
    }
    InitCustomersList();
}

// Rebuilds both schedules and puts both cursors back to the start. Parties already in the line and
// a car already out are left alone.
void TLRCustomerQueue::InitCustomersList()
{
    mCustomers.clear();
    mCars.clear();
    const TUserData* progress = TUserData::GetInstance();
    const int world = CurrentWorld();
    const TGuestSchedule schedule = ReadGuestSchedule(progress ? progress->mLevelElement : nullptr);
    for (const TGuestEntry& entry : schedule.walkIns)
        mCustomers.push_back(ConvertEntry(entry, world));
    for (const TGuestEntry& entry : schedule.cars)
        mCars.push_back(ConvertEntry(entry, world));
    mNextCustomer = 0;
    mNextCar = 0;
}

// The seat is kept for parties still to come and also handed to those already waiting, so the
// order of registering and arriving does not matter. Null is refused here, which lets the loops
// over mPlaces use the pointers unchecked.
void TLRCustomerQueue::AddCustomerPlace(TLRCustomerPlace* place)
{
    if (!place)
        return;
    mPlaces.push_back(place);
    ForEachGroup([place](TLRCustomerGroup& group) { group.AddCustomerPlace(place); });
}

void TLRCustomerQueue::Update(float seconds)
{
    UpdateCustomers(seconds);
    UpdateCars(seconds);
    const TUserData* progress = TUserData::GetInstance();
    // New arrivals need user data and a level time above zero; parties and a car already present
    // are updated above regardless.
    if (progress && progress->GetLevelTime() > 0.0f)
    {
        AddCustomer(seconds, false);
        AddCar(seconds);
    }
}

void TLRCustomerQueue::UpdateCars(float seconds)
{
    if (!mCar)
        return;
    mCar->Update(seconds);
    if (mCar->GetState() == TLRCar::kStateGone)
        mCar.reset();
}

bool TLRCustomerQueue::AddCar(float seconds)
{
    if (mLocked || mNextCar >= mCars.size())
        return false;
    TCustomerInfo& entry = mCars[mNextCar];
    // The countdown keeps running while another car holds the slot. With a delay of 20 and the
    // earlier car staying 30 seconds, it stands near -10 when the slot frees, and the next car
    // sets out at once.
    entry.countdown -= seconds;
    if (entry.countdown > 0.0f || mCar)
        return false;
    const int world = CurrentWorld();
    mCar = std::make_unique<TLRCar>();
    mCar->SetCustomerType(entry.kind);
    entry.color = std::min(entry.color, int(kColorPurple));
    mCar->SetColor(eCustomerColor(entry.color));
    // A car takes every order id that is not zero, unlike a walk-in guest, whose order slots have
    // separate meanings in MakeCustomer.
    for (int id : entry.orders)
        if (id != 0)
            mCar->SetOrder(ConverCustomerOrder(world, id));
    IncCarIterator();
    mCar->Init();
    mCar->SetState(TLRCar::kStateDrivingIn);
    return true;
}

void TLRCustomerQueue::UpdateCustomers(float seconds)
{
    ForEachGroup([seconds](TLRCustomerGroup& group) { group.Update(seconds); });
    for (auto& group : mGroups)
        if (group && group->NeedDelete())
            group.reset();
    // Closes gaps towards index 0, at most one place per party and frame. From [empty, B, C] one
    // pass gives [B, C, empty]; from [empty, empty, C] it takes two frames to bring C to the
    // front.
    for (int i = 1; i < mPlaceCount; ++i)
        if (!mGroups[size_t(i - 1)] && mGroups[size_t(i)])
            MoveGroup(i, i - 1);
}

// The source must hold a party, which is used right after the move, and the target must be empty,
// since a party there would be destroyed. Position and scale belong to the place, so both are set
// anew.
void TLRCustomerQueue::MoveGroup(int from, int to)
{
    mGroups[size_t(to)] = std::move(mGroups[size_t(from)]);
    mGroups[size_t(to)]->SetQueuePosition(mPositions[size_t(to)]);
    mGroups[size_t(to)]->SetQueueScale(mScales[size_t(to)]);
}

bool TLRCustomerQueue::AddCustomer(float seconds, bool force)
{
    if ((mLocked && !force) || ScheduleExhausted() || mPlaceCount == 0)
        return false;
    TCustomerInfo& first = mCustomers[mNextCustomer];
    // The first party comes one second after the first try that gets past the checks above,
    // whatever its scheduled delay. A locked line returns earlier and so does not use up the flag.
    if (mFirstArrival)
    {
        first.countdown = kFirstArrivalDelay;
        mFirstArrival = false;
    }
    // A forced try takes the whole countdown left (at least the step), so the party due comes
    // with one call however long its delay: steps of a tenth of a second would take millions of
    // calls for a long delay and never end for one too large for the step to change in float.
    first.countdown -= force ? std::max(seconds, first.countdown) : seconds;
    if (first.countdown > 0.0f)
        return false;
    // A full line holds the due party back with its countdown at or below zero, so it enters on
    // the first try after the deepest place empties.
    if (mGroups[size_t(mPlaceCount - 1)])
        return false;
    // Runs from the deep end so that each party moves into a place just emptied. As the last place
    // is free here, index 0 is free afterwards: [A, B, empty] becomes [empty, A, B].
    for (int k = mPlaceCount - 1; k >= 1; --k)
        if (!mGroups[size_t(k)] && mGroups[size_t(k - 1)])
            MoveGroup(k - 1, k);

    auto group = std::make_unique<TLRCustomerGroup>();
    for (TLRCustomerPlace* place : mPlaces)
        group->AddCustomerPlace(place);
    // Kind and party size come from the first entry alone, but each guest uses up an entry of its
    // own for colour and orders. A count of 5 is cut to 2, a count of 0 raised to 1, and a 2 on
    // the last entry gives 1.
    const int kind = first.kind;
    // A party seats at one table, and never reaches past the end of the schedule.
    const int count = std::min({std::clamp(first.count, 1, kMaxPartySize), int(mCustomers.size() - mNextCustomer)});
    for (int i = 0; i < count; ++i)
    {
        TLRCustomer* customer = MakeCustomer(kind, i, count);
        group->AddCustomer(customer);
        IncCustomerIterator();
        customer->Init();
        customer->SetState(TLRCustomer::kStateAppearing);
    }
    group->SetQueuePosition(mPositions[0]);
    group->SetQueueScale(mScales[0]);
    mGroups[0] = std::move(group);
    return true;
}

// Reads the entry at the cursor, so the caller must advance the cursor between guests. The guest
// is returned as a raw pointer, which AddCustomer passes straight to the party.
TLRCustomer* TLRCustomerQueue::MakeCustomer(int kind, int index, int count)
{
    TCustomerInfo& entry = mCustomers[mNextCustomer];
    const int world = CurrentWorld();
    auto* customer = new TLRCustomer();
    customer->SetCustomerType(kind);
    const bool celebrity = kind == TLRCustomer::kKindCelebrity || kind == TLRCustomer::kKindFemaleCelebrity;
    customer->SetBonus(eBonus(celebrity ? entry.bonus : 0));
    // Only the first guest of a party keeps the penalty setting it was created with.
    if (count > 1 && index > 0)
        customer->SetPenalty(false);
    entry.color = std::min(entry.color, int(kColorPurple));
    customer->SetColor(eCustomerColor(entry.color));
    // Slots 0 to 2 are alternatives: the first id that is not zero becomes the order and the rest
    // are ignored. Slot 3 is the dish of the day, and slot 4 is just a flag for dessert.
    for (int i = 0; i < 3; ++i)
        if (entry.orders[i] != 0)
        {
            customer->SetOrder(ConverCustomerOrder(world, entry.orders[i]));
            break;
        }
    if (entry.orders[3] != 0)
        customer->SetDishDayOrder(ConverCustomerOrder(world, entry.orders[3]));
    if (entry.orders[4] != 0)
        customer->SetWantsDessert(true);
    int low = 0, high = 0;
    if ((kind == TLRCustomer::kKindBigEater || kind == TLRCustomer::kKindGenerous) && SecondOrderIds(world, low, high))
        customer->SetSecondOrder(ConverCustomerOrder(world, mRandom.RandRange(low, high)));
    // One sound per party: a lone guest plays the first, a pair plays the second when its second
    // guest is made.
    if (count == 1)
        kitchen::PlaySound("audio/sfx/game/person_appears");
    else if (index == 1)
        kitchen::PlaySound("audio/sfx/game/person_appears2");
    return customer;
}

void TLRCustomerQueue::ForceCustomer(int count)
{
    int arrived = 0;
    while (arrived < count && !ScheduleExhausted() && mPlaceCount > 0)
    {
        // A forced try takes off all the time left, so with 12 seconds to go the countdown drops
        // to 0 and the party arrives in this call. It then fails only on a full line, where the
        // branch below ends the loop.
        if (AddCustomer(kForcedStep, true))
            ++arrived;
        else if (mGroups[size_t(mPlaceCount - 1)] && mCustomers[mNextCustomer].countdown <= 0.0f)
            return; // the due party waits for room in the line
    }
}

// Tells only whether anyone stands in the line now; a car or entries still to come do not count.
bool TLRCustomerQueue::EmptyQueue() const
{
    return std::none_of(mGroups.begin(), mGroups.end(), [](const auto& group) { return bool(group); });
}

bool TLRCustomerQueue::HitTest(const TPoint& point)
{
    bool hit = false;
    for (int i = mPlaceCount - 1; i >= 0; --i)
    {
        TLRCustomerGroup* group = mGroups[size_t(i)].get();
        if (!group)
            continue;
        // Parties behind the hit still have to be visited, or a hover from an earlier test would
        // stay and two parties could count as hovered.
        if (hit)
            group->ResetOverCustomer();
        else
            hit = group->HitTest(point);
    }
    return hit;
}

void TLRCustomerQueue::DrawTouchAreas()
{
    ForEachGroup([](TLRCustomerGroup& group) { group.DrawTouchAreas(); });
}

TLRCustomerPlace* TLRCustomerQueue::HitPlaces(const TPoint& point) const
{
    for (TLRCustomerPlace* place : mPlaces)
        if (place->HitTestBBoxSitting(point))
            return place;
    return nullptr;
}

TLRCustomerPlace* TLRCustomerQueue::SeatUnder(const TPoint& point) const
{
    // The seating areas of neighbouring tables overlap, their pictures do not: the table a tap
    // there reaches (of the seats whose touch area holds the point, the one drawn on top) takes the
    // party, locked or not, as the player sees it; else the first seat whose seating area holds it.
    TLRCustomerPlace* touched = nullptr;
    // The strict comparison keeps the seat registered first when two touched seats share a layer.
    for (TLRCustomerPlace* place : mPlaces)
        if (place->HitTestUnlocked(point) && (!touched || place->GetLayer() > touched->GetLayer()))
            touched = place;
    if (touched)
        return touched;
    const auto under = std::find_if(mPlaces.begin(), mPlaces.end(),
                                    [&point](const TLRCustomerPlace* place) { return place->InSeatingArea(point); });
    return under == mPlaces.end() ? nullptr : *under;
}

TLRCustomerPlace* TLRCustomerQueue::SeatForParty(const TPoint& point, size_t partySize) const
{
    TLRCustomerPlace* seat = SeatUnder(point);
    if (!seat)
        return nullptr;
    // A guest dropped on a table sits at its free chair.
    if (partySize == 1 && !seat->TakesAGuest())
        if (TLRCustomerPlace* mate = TLRCustomerPlace::FindTableMate(mPlaces, *seat); mate && mate->TakesAGuest())
            return mate;
    return seat->mLocked ? nullptr : seat;
}

void TLRCustomerQueue::OnMouseMove(const TPoint& point)
{
    if (IsGameClockPaused())
        return;
    ForEachGroup(
        [&](TLRCustomerGroup& group) { group.OnMouseMove(point, SeatForParty(point, group.GetCustomers().size())); });
}

void TLRCustomerQueue::OnMouseDown()
{
    // The deny flag stops only the press; moves and releases still get through, so a party already
    // held can be let go.
    if (!IsGameClockPaused() && !mDenyPickup)
        ForEachGroup([](TLRCustomerGroup& group) { group.OnMouseDown(); });
}

void TLRCustomerQueue::OnMouseUp()
{
    if (!IsGameClockPaused())
        ForEachGroup([](TLRCustomerGroup& group) { group.OnMouseUp(); });
}

bool TLRCustomerQueue::CustomerOver() const
{
    return !IsGameClockPaused() && std::any_of(mGroups.begin(), mGroups.end(),
                                               [](const auto& group) { return group && group->HasHoveredCustomer(); });
}

bool TLRCustomerQueue::CustomerGrabbed() const
{
    return !IsGameClockPaused() &&
           std::any_of(mGroups.begin(), mGroups.end(), [](const auto& group) { return group && group->IsGrabbed(); });
}

bool TLRCustomerQueue::CustomerPreviewed() const
{
    return std::any_of(mGroups.begin(), mGroups.end(), [](const auto& group) {
        return group && group->GetState() == TLRCustomerGroup::kStateDraggedPreview;
    });
}

bool TLRCustomerQueue::OverSeats(const TPoint& point) const
{
    return SeatUnder(point) != nullptr;
}

str TLRCustomerQueue::WhyNotSeated(const TPoint& point) const
{
    // Finds the first grabbed party; the iterator may be used only after the check against end
    // below.
    const auto dragged =
        std::find_if(mGroups.begin(), mGroups.end(), [](const auto& group) { return group && group->IsGrabbed(); });
    TLRCustomerPlace* seat = SeatUnder(point);
    if (dragged == mGroups.end() || !seat)
        return str();
    TLRCustomerPlace* mate = TLRCustomerPlace::FindTableMate(mPlaces, *seat);
    size_t free = 0;
    bool dishes = false;
    for (const TLRCustomerPlace* place : {seat, mate})
    {
        if (!place)
            continue;
        if (place->mLocked)
            return str();
        // A chair whose guest has gone is free once her dishes are cleared.
        const TLRCustomer* guest = place->GetCustomer();
        dishes = dishes || place->HaveDirtyItem();
        free += !guest || guest->HasLeftSeat() ? 1 : 0;
    }
    // For a pair over a table with one empty chair and one whose guest has left dishes, free is 2
    // and the sign asks for clearing. If that guest still sits there, free is 1 and the table
    // counts as taken.
    return LocalString(dishes && free >= (*dragged)->GetCustomers().size() ? "refusal_clear_table"
                                                                           : "refusal_table_taken");
}

// Reaches only the parties in the line at the time of the call; nothing is stored for later
// arrivals.
void TLRCustomerQueue::SetCustomersDenyOrder(bool deny)
{
    ForEachGroup([deny](TLRCustomerGroup& group) { group.SetDenyOrder(deny); });
}

void TLRCustomerQueue::SetCustomersDenyDecreaseMood(bool deny)
{
    ForEachGroup([deny](TLRCustomerGroup& group) { group.SetDenyDecreaseMood(deny); });
}

void TLRCustomerQueue::ChangeCustomersMood(int amount)
{
    ForEachGroup([amount](TLRCustomerGroup& group) { group.ChangeCustomersMood(amount); });
    if (!mCar)
        return;
    // Parties take the signed amount, but the car has separate calls for up and down, so -2
    // becomes a decrease of 2.
    if (amount >= 1)
        mCar->IncreaseMood(amount, false);
    else
        mCar->DecreaseMood(-amount);
}

void TLRCustomerQueue::JukeBoxIncMood()
{
    ForEachGroup([](TLRCustomerGroup& group) { group.JukeBoxIncMood(); });
    if (mCar)
        mCar->JukeBoxIncMood();
}
