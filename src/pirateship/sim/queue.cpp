#include "pirateship/sim/queue.h"

#include <algorithm>
#include <cstdlib>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/table.h"
#include "progress/userdata.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

constexpr const char* kQueueFile = "config/{world}/c_customers_queue.xml";
// The highest colour a guest can wear; the files' higher ones read as this one.
constexpr int kMaxGuestColor = 5;

float QueueFloatAttribute(const TiXmlElement* element, const str& name)
{
    const str* value = element ? element->Attribute(name) : nullptr;
    return value ? float(std::atof(value->get_utf8())) : 0.0f;
}

int CurrentWorld()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? progress->mWorld : 0;
}

// The item code of the first order number that is not 0, else 0.
int FirstOrder(const int* orders, int count)
{
    for (int i = 0; i < count; ++i)
        if (orders[i] != 0)
            return psitems::OrderCode(orders[i]);
    return psitems::kEmpty;
}

std::vector<TPSCustomerQueue::TCustomer> Converted(const std::vector<TGuestEntry>& entries)
{
    std::vector<TPSCustomerQueue::TCustomer> converted;
    converted.reserve(entries.size());
    for (const TGuestEntry& entry : entries)
    {
        TPSCustomerQueue::TCustomer customer;
        static_cast<TGuestEntry&>(customer) = entry;
        customer.type = TPSCustomerQueue::GetType(entry.type);
        customer.countdown = entry.time;
        converted.push_back(customer);
    }
    return converted;
}

} // namespace

TPSCustomerQueue::TPSCustomerQueue()
{
    Init();
}

TPSCustomerQueue::~TPSCustomerQueue() = default;

void TPSCustomerQueue::Init()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(str(kQueueFile)) : nullptr;
    const TiXmlElement* queue = document ? document->FirstChildElement() : nullptr;
    mNumPlaces = std::max(0, xmlattr::AttributeInt(queue, "num_places_in_queue"));
    if (mNumPlaces == 0)
        oxWriteDbg(
            str::getFormatted("Warning: TPSCustomerQueue: %s gives no waiting places: no party arrives", kQueueFile));
    mPlacePositions.assign(size_t(mNumPlaces), TVec2());
    mPlaceScales.assign(size_t(mNumPlaces), 0.0f);
    mPlaces.clear();
    mPlaces.resize(size_t(mNumPlaces));
    for (int n = 1; n <= mNumPlaces; ++n)
    {
        mPlacePositions[size_t(n - 1)] = TVec2(QueueFloatAttribute(queue, str::getFormatted("pos_x%d", n)),
                                               QueueFloatAttribute(queue, str::getFormatted("pos_y%d", n)));
        mPlaceScales[size_t(n - 1)] = QueueFloatAttribute(queue, str::getFormatted("scale%d", n));
    }
    InitCustomersList();
}

void TPSCustomerQueue::InitCustomersList()
{
    const TUserData* progress = TUserData::GetInstance();
    const TGuestSchedule read = ReadGuestSchedule(progress ? progress->mLevelElement : nullptr);
    mSchedule = Converted(read.walkIns);
    mCarSchedule = Converted(read.cars);
    // Cars come by their own "abs_time" too, ties in file order.
    std::stable_sort(mCarSchedule.begin(), mCarSchedule.end(),
                     [](const TCustomer& a, const TCustomer& b) { return a.absTime < b.absTime; });
    mCurrent = 0;
    mCurrentCar = 0;
}

int TPSCustomerQueue::GetType(int type)
{
    if (type < 1 || type > 5)
        return 0;
    static constexpr int kByWorld[4][5] = {
        {1, 2, 7, 0, 0}, // the pirate ship
        {1, 2, 7, 8, 0},
        {1, 2, 7, 8, 6},
        {1, 2, 5, 3, 4}, // every other world
    };
    const int world = CurrentWorld();
    const int row = world >= 1 && world <= 3 ? world - 1 : 3;
    return kByWorld[row][type - 1];
}

void TPSCustomerQueue::AddCustomerPlace(TPSCustomerPlace* table)
{
    if (!table)
        return;
    mTables.push_back(table);
    ForEachParty([table](TPSCustomerGroup& party) { party.AddCustomerPlace(table); });
}

void TPSCustomerQueue::Update(float dt)
{
    UpdateCustomers(dt);
    UpdateCars(dt);
    const TUserData* progress = TUserData::GetInstance();
    if (progress && progress->GetLevelTime() > 0.0f)
    {
        AddCustomer(dt);
        AddCar(dt);
    }
}

void TPSCustomerQueue::UpdateCustomers(float dt)
{
    if (mNumPlaces == 0)
        return;
    if (mPlaces[0])
        mPlaces[0]->Update(dt);
    TPSCustomerGroup* noisy = nullptr;
    for (int i = 0; i < mNumPlaces; ++i)
    {
        auto& party = mPlaces[size_t(i)];
        if (!party)
            continue;
        if (party->NeedDelete())
        {
            party.reset();
            continue; // the party behind waits a frame for its update
        }
        TPSCustomerGroup* behind = i + 1 < mNumPlaces ? mPlaces[size_t(i + 1)].get() : nullptr;
        if (!behind)
            continue;
        behind->Update(dt);
        if (behind->DirectorNoiseStarted())
        {
            party->DirectorDecreaseMood();
            noisy = behind;
        }
        if (party->DirectorNoiseStarted())
        {
            behind->DirectorDecreaseMood();
            noisy = party.get();
        }
    }
    if (noisy)
        noisy->DirectorNoiseProcessed();
    for (int i = 1; i < mNumPlaces; ++i)
        if (!mPlaces[size_t(i - 1)] && mPlaces[size_t(i)])
            MoveParty(i, i - 1);
}

void TPSCustomerQueue::UpdateCars(float dt)
{
    if (!mCar)
        return;
    mCar->Update(dt);
    if (mCar->GetState() == TPSCar::kStateGone)
        mCar.reset();
}

void TPSCustomerQueue::MoveParty(int from, int to)
{
    auto& party = mPlaces[size_t(to)];
    party = std::move(mPlaces[size_t(from)]);
    party->SetQueuePosition(mPlacePositions[size_t(to)]);
    party->SetQueueScale(mPlaceScales[size_t(to)]);
}

bool TPSCustomerQueue::AddCustomer(float dt)
{
    if (mLocked || ScheduleDone() || mNumPlaces == 0)
        return false;
    TCustomer& first = mSchedule[mCurrent];
    first.countdown -= dt;
    if (first.countdown > 0.0f)
        return false;
    // The countdown goes on below 0: the party arrives in the first frame the last place is free.
    if (LastPlaceTaken())
        return false;
    for (int i = mNumPlaces - 1; i >= 1; --i)
        if (!mPlaces[size_t(i)] && mPlaces[size_t(i - 1)])
            MoveParty(i - 1, i);

    const int type = first.type;
    // Tables seat pairs, and a party never reaches past the end of the schedule.
    const int count = std::min(std::clamp(first.count, 1, kMaxPartySize), int(mSchedule.size() - mCurrent));
    auto party = std::make_unique<TPSCustomerGroup>();
    for (TPSCustomerPlace* table : mTables)
        party->AddCustomerPlace(table);
    for (int i = 0; i < count; ++i)
    {
        TPSCustomer* customer = MakeCustomer(type, i, count);
        party->AddCustomer(customer);
        IncCustomerIterator();
        customer->Init();
        customer->SetState(TPSCustomer::kStateAppearing);
    }
    party->SetQueuePosition(mPlacePositions[0]);
    party->SetQueueScale(mPlaceScales[0]);
    mPlaces[0] = std::move(party);
    return true;
}

TPSCustomer* TPSCustomerQueue::MakeCustomer(int type, int index, int count)
{
    TCustomer& entry = mSchedule[mCurrent];
    auto* customer = new TPSCustomer();
    customer->SetCustomerType(type);
    // The celebrities are the only guests who carry a bonus.
    const bool celebrity = type == TPSCustomer::kMaleCelebrity || type == TPSCustomer::kFemaleCelebrity;
    customer->SetBonusKind(celebrity ? entry.bonus : 0);
    // A waiting party costs one penalty when it walks out, not one per member.
    if (count > 1 && index > 0)
        customer->SetPenalty(false);
    entry.color = std::min(entry.color, kMaxGuestColor);
    customer->SetColor(entry.color);
    customer->SetOrder(FirstOrder(entry.orders, 3));
    if (entry.orders[3] != 0)
        customer->SetDishDayOrder(psitems::OrderCode(entry.orders[3]));
    if (entry.orders[4] == 1)
        customer->SetWantsDessert(true);
    if (count == 1)
        fx::PlaySound(str("audio/sfx/game/person_appears"));
    else if (index == 1)
        fx::PlaySound(str("audio/sfx/game/person_appears2"));
    return customer;
}

bool TPSCustomerQueue::AddCar(float dt)
{
    if (mLocked || mCurrentCar >= mCarSchedule.size())
        return false;
    TCustomer& entry = mCarSchedule[mCurrentCar];
    entry.countdown -= dt;
    if (entry.countdown > 0.0f || mCar)
        return false;
    mCar = std::make_unique<TPSCar>();
    mCar->SetCustomerType(entry.type);
    entry.color = std::min(entry.color, kMaxGuestColor);
    mCar->SetColor(entry.color);
    for (int order : entry.orders)
        if (order != 0)
            mCar->AddOrder(psitems::OrderCode(order));
    IncCarIterator();
    mCar->Init();
    mCar->SetState(TPSCar::kStateArriving);
    return true;
}

void TPSCustomerQueue::IncCustomerIterator()
{
    if (ScheduleDone())
        return;
    mSchedule[mCurrent].countdown = mSchedule[mCurrent].time;
    ++mCurrent;
}

void TPSCustomerQueue::IncCarIterator()
{
    if (mCurrentCar >= mCarSchedule.size())
        return;
    mCarSchedule[mCurrentCar].countdown = mCarSchedule[mCurrentCar].time;
    ++mCurrentCar;
}

void TPSCustomerQueue::ForceCustomer(int n)
{
    // Nothing can arrive while locked or with the last place taken: stop instead of looping.
    // Each try takes the whole countdown left (at least a step), so the party due comes with one
    // call however long its delay: steps of a tenth of a second would take millions of calls for
    // a long delay and never end for one too large for the step to change in float.
    int arrived = 0;
    while (arrived < n && !ScheduleDone() && !mLocked && mNumPlaces > 0 && !LastPlaceTaken())
        if (AddCustomer(std::max(kForcedStep, mSchedule[mCurrent].countdown)))
            ++arrived;
}

bool TPSCustomerQueue::EmptyQueue() const
{
    return std::none_of(mPlaces.begin(), mPlaces.end(), [](const auto& party) { return party != nullptr; });
}

bool TPSCustomerQueue::HitTest(const TPoint& point, const TDrawSpec& spec)
{
    bool hit = false;
    for (int i = mNumPlaces - 1; i >= 0; --i)
    {
        TPSCustomerGroup* party = mPlaces[size_t(i)].get();
        if (!party)
            continue;
        if (hit)
            party->ResetOverCustomer();
        else
            hit = party->HitTest(point, spec);
    }
    return hit;
}

void TPSCustomerQueue::DrawTouchAreas()
{
    ForEachParty([](TPSCustomerGroup& party) { party.DrawTouchAreas(); });
}

TPSCustomerPlace* TPSCustomerQueue::HitPlaces(const TPoint& point) const
{
    // The seat whose chair, tray or guest is drawn under the finger, else the first whose
    // sitting box holds it: the boxes of neighbouring tables overlap, the pictures do not.
    TPSCustomerPlace* hit = nullptr;
    for (TPSCustomerPlace* table : mTables)
        if (table->PicturesCover(point))
        {
            hit = table;
            break;
        }
    for (size_t i = 0; !hit && i < mTables.size(); ++i)
        if (mTables[i]->HitTestSittingArea(point))
            hit = mTables[i];
    // A party dropped on a barrel table whose seat under the finger is taken, or held back by a
    // lesson, sits at the free seat of the same table: the table is one picture.
    if (hit && (hit->GetCustomer() || hit->mLocked))
        for (TPSCustomerPlace* table : mTables)
            if (hit->SharesTableWith(*table) && !table->GetCustomer() && !table->mLocked)
                return table;
    return hit && !hit->mLocked ? hit : nullptr;
}

void TPSCustomerQueue::OnMouseDown(const TPoint& /*point*/)
{
    if (!IsGameClockPaused())
        ForEachParty([](TPSCustomerGroup& party) { party.OnMouseDown(); });
}

void TPSCustomerQueue::OnMouseMove(const TPoint& point)
{
    if (IsGameClockPaused())
        return;
    TPSCustomerPlace* table = HitPlaces(point);
    ForEachParty([&](TPSCustomerGroup& party) { party.OnMouseMove(point, table); });
}

void TPSCustomerQueue::OnMouseUp()
{
    if (!IsGameClockPaused())
        ForEachParty([](TPSCustomerGroup& party) { party.OnMouseUp(); });
}

bool TPSCustomerQueue::CustomerGrabbed() const
{
    return !IsGameClockPaused() && std::any_of(mPlaces.begin(), mPlaces.end(), [](const auto& party) {
        return party && party->GetGrabbedCustomer() != -1;
    });
}

bool TPSCustomerQueue::PartyAtSeats() const
{
    return !IsGameClockPaused() && std::any_of(mPlaces.begin(), mPlaces.end(), [](const auto& party) {
        return party && party->GetState() == TPSCustomerGroup::kStateAtTargetTables;
    });
}

bool TPSCustomerQueue::OverSeats(const TPoint& point) const
{
    return std::any_of(mTables.begin(), mTables.end(),
                       [&point](const TPSCustomerPlace* table) { return table->HitTestSittingArea(point); });
}

bool TPSCustomerQueue::CustomerOver() const
{
    return !IsGameClockPaused() && std::any_of(mPlaces.begin(), mPlaces.end(), [](const auto& party) {
        return party && party->GetOverCustomer() != -1;
    });
}

void TPSCustomerQueue::SetLockCustomers(bool lock, int n)
{
    for (int i = 0; i < std::min(n, mNumPlaces); ++i)
        if (mPlaces[size_t(i)])
            mPlaces[size_t(i)]->mLocked = lock;
    if (mCar)
        mCar->mLocked = lock;
}

void TPSCustomerQueue::SetCustomersDenyOrder(bool deny)
{
    ForEachParty([deny](TPSCustomerGroup& party) { party.SetDenyOrder(deny); });
}

void TPSCustomerQueue::SetCustomersDenyDecreaseMood(bool deny)
{
    ForEachParty([deny](TPSCustomerGroup& party) { party.SetDenyDecreaseMood(deny); });
    if (mCar)
        mCar->SetDenyDecreaseMood(deny);
}
