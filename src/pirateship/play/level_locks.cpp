// The tutorials' tools: locks on single objects and on groups, protections, actions and the
// queries that watch the kitchen. None keeps state; each is a no-op (or answers false) when the
// level lacks the object it names.
#include "pirateship/play/level.h"

#include "pirateship/sim/car.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/colast.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/dishdayst.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "progress/userdata.h"

namespace {

// Item codes the tutorials watch.
constexpr int kDessertCode = 9;
constexpr int kIceCode = 6;
constexpr int kRawRight2Code = 16;

// The first level's tutorial brings a guest once less than this many seconds are left.
constexpr float kLevel1SpawnTime = 16.0f;

// Objects the level does not have are null members, so the check here lets the setters below pass
// theirs on untested.
void Lock(TPSGameObject* object, bool lock)
{
    if (object)
        object->mLocked = lock;
}

// The test is a range over the enum, so it depends on the order of the states: one inserted
// between the two bounds counts as leaving too.
bool IsLeaving(const TPSCustomer& guest)
{
    return guest.GetState() >= TPSCustomer::kStateLeavingHappy && guest.GetState() <= TPSCustomer::kStateGone;
}

bool IsCelebrity(const TPSCustomer& guest)
{
    return guest.GetCustomerType() == TPSCustomer::kMaleCelebrity ||
           guest.GetCustomerType() == TPSCustomer::kFemaleCelebrity;
}

// Whether some seated guest, in table order, satisfies the test.
template <class TTest>
bool AnyGuest(const std::vector<TPSCustomerPlace*>& tables, TTest test)
{
    // The search stops at the first match. With no guest at a table the answer is false, so the
    // queries below that negate it answer true for an empty room.
    for (TPSCustomerPlace* table : tables)
        if (TPSCustomer* guest = table->GetCustomer(); guest && test(*guest))
            return true;
    return false;
}

// Reaches seated guests only. A setting meant for the waiting ones as well has to be passed to
// mQueue separately, as the deny setters do.
template <class TVisit>
void ForEachGuest(const std::vector<TPSCustomerPlace*>& tables, TVisit visit)
{
    for (TPSCustomerPlace* table : tables)
        if (TPSCustomer* guest = table->GetCustomer())
            visit(*guest);
}

// Locks or unlocks every table whose guest is in that state.
void LockTablesInState(const std::vector<TPSCustomerPlace*>& tables, int state, bool lock)
{
    // The lock goes on the table and the state is read only at the time of the call. A table
    // locked while its guest eats stays locked when the guest becomes ready to pay; unlocking the
    // eating ones then passes it by, and unlocking the paying ones frees it.
    for (TPSCustomerPlace* table : tables)
        if (const TPSCustomer* guest = table->GetCustomer(); guest && guest->GetState() == state)
            table->mLocked = lock;
}

bool StationInState(const TPSMainSt* station, int state)
{
    return station && station->GetState() == state;
}

// Item code 0 means that nothing is on the station. A station the level lacks answers false, so
// false does not prove that something is cooking.
bool StationEmpty(TPSMainSt* station)
{
    return station && station->GetItem().code == 0;
}

bool ColaInState(const TPSColaSt* station, int state)
{
    return station && station->GetState() == state;
}

} // namespace

// ---- locks on single objects ----

void TPSLevel::SetLockKetta(bool lock)
{
    Lock(mKetta, lock);
}
void TPSLevel::SetLockDessert(bool lock)
{
    Lock(mDessert, lock);
}
void TPSLevel::SetLockDishDay(bool lock)
{
    Lock(mDishDaySt, lock);
}
void TPSLevel::SetLockIce(bool lock)
{
    Lock(mIce, lock);
}
void TPSLevel::SetLockCola(bool lock)
{
    Lock(mColaLeft, lock);
}
void TPSLevel::SetLockBatter(bool lock)
{
    Lock(mBatter, lock);
}
// Reaches the first station of the side only; mLeftSt2 keeps its lock as it is. The right side,
// the raw supplies and the item place below work alike.
void TPSLevel::SetLockLeftSt(bool lock)
{
    Lock(mLeftSt1, lock);
}
void TPSLevel::SetLockRightSt(bool lock)
{
    Lock(mRightSt1, lock);
}
void TPSLevel::SetLockRawRice(bool lock)
{
    Lock(mRawLeft1, lock);
}
void TPSLevel::SetLockRawMeat(bool lock)
{
    Lock(mRawRight1, lock);
}
void TPSLevel::SetLockCookPizza(bool lock)
{
    Lock(mRawCenter1, lock);
}
// Locks the same place that IsPizzaReady watches, whereas SetLockCookPizza locks the supply
// mRawCenter1.
void TPSLevel::SetLockTakePizza(bool lock)
{
    Lock(mItemPlace1, lock);
}
void TPSLevel::SetLockTrashbin(bool lock)
{
    Lock(mTrashSt, lock);
}
void TPSLevel::LetBinTakeUnwanted(bool let)
{
    // The bin's own mLocked stays untouched; this only hands it the exception that applies while
    // it is locked.
    if (mTrashSt)
        mTrashSt->LetTakeWhileLocked(let);
}
void TPSLevel::SetLockCustomerQueue(bool lock)
{
    Lock(mQueue, lock);
}

// ---- locks on groups ----

void TPSLevel::SetLockAll(bool lock)
{
    // Overwrites whatever single locks these objects had, so exceptions must be set after this
    // call. The list must hold no null pointer. While any object in it is locked, DirtyDishesLeft
    // answers 0, which holds back the tidy-up after closing.
    for (TPSGameObject* object : mObjects)
        object->mLocked = lock;
}

void TPSLevel::SetLockCustomerPlaces(bool lock, int count)
{
    // Takes the tables from the front of the list: a count of 2 with five tables sets the first
    // two and leaves three as they were. A count above the number of tables sets them all, and
    // zero or less sets none.
    for (auto table = mTables.begin(); table != mTables.end() && count > 0; ++table, --count)
        (*table)->mLocked = lock;
}

void TPSLevel::SetLockCustomers(bool lock)
{
    // Only tables occupied at this moment change, so a guest who sits down later is at a table
    // without this lock. The car place follows the flag whether or not a car is there.
    for (TPSCustomerPlace* table : mTables)
        if (table->GetCustomer())
            table->mLocked = lock;
    Lock(mCarPlace, lock);
}

void TPSLevel::SetLockEatingCustomers(bool lock)
{
    LockTablesInState(mTables, TPSCustomer::kStateEating, lock);
}
void TPSLevel::SetLockPayingCustomers(bool lock)
{
    LockTablesInState(mTables, TPSCustomer::kStateReadyToPay, lock);
}
void TPSLevel::SetLockDirtyPlates(bool lock)
{
    // A guest whose dishes are still on the table remains its customer in this state, which is why
    // dirty plates can be found through the guests.
    LockTablesInState(mTables, TPSCustomer::kStateGoneDishesLeft, lock);
}

void TPSLevel::SetLockCustomersInQueue(bool lock, int count)
{
    if (mQueue)
        mQueue->SetLockCustomers(lock, count);
}

// ---- protections ----

void TPSLevel::SetDenyGrandmaHearts(bool deny)
{
    if (mCook)
        mCook->SetDenyGrandmaHearts(deny);
}

void TPSLevel::SetLeftStDenyLoseHeart(bool deny)
{
    if (mLeftSt1)
        mLeftSt1->SetDenyLoseHeart(deny);
}

void TPSLevel::SetRightStDenyLoseHeart(bool deny)
{
    if (mRightSt1)
        mRightSt1->SetDenyLoseHeart(deny);
}

void TPSLevel::SetLeftStDenyOverCook(bool deny)
{
    if (mLeftSt1)
        mLeftSt1->SetDenyOverCook(deny);
}

void TPSLevel::SetRightStDenyOverCook(bool deny)
{
    if (mRightSt1)
        mRightSt1->SetDenyOverCook(deny);
}

void TPSLevel::SetCustomersDenyOrder(bool deny)
{
    // Guests at the tables and guests in the queue are held apart, so both are told; otherwise
    // those still waiting would not get the setting.
    ForEachGuest(mTables, [deny](TPSCustomer& guest) { guest.SetNoOrder(deny); });
    if (mQueue)
        mQueue->SetCustomersDenyOrder(deny);
}

void TPSLevel::SetCustomersDenyDecreaseMood(bool deny)
{
    ForEachGuest(mTables, [deny](TPSCustomer& guest) { guest.SetNoMoodLoss(deny); });
    if (mQueue)
        mQueue->SetCustomersDenyDecreaseMood(deny);
}

void TPSLevel::SetDessertCustomerWantDessert(bool want)
{
    // A lesson that asks for the dessert holds the wish of every guest asking for one until it
    // is served, at the player's pace. The hold is given back to every seated guest, whatever she
    // asks for by then: one served meanwhile would keep it and wait for ever at her next dessert
    // wish. The wish itself is the one she shows; arming it again would bring a second one.
    ForEachGuest(mTables, [want](TPSCustomer& guest) {
        // When want is true, a guest showing code 9 gets the hold and one showing code 6 is
        // skipped. When it is false, the first half of the test already passes, so each seated
        // guest is released without a look at her item.
        if (!want || guest.GetItem().code == kDessertCode)
            guest.SetDessertWaitLock(want);
    });
}

// ---- actions ----

void TPSLevel::ForceNextCustomer(int count)
{
    if (mQueue)
        mQueue->ForceCustomer(count);
}

void TPSLevel::RemovePlanks()
{
    if (mCarPlace)
        mCarPlace->RemovePlanks();
}

void TPSLevel::DirectorDecreaseMood()
{
    ForEachGuest(mTables, [](TPSCustomer& guest) {
        // Guests on their way out or gone keep their mood; the others at the tables lose 2 per
        // call. The queue is not touched.
        if (!IsLeaving(guest))
            guest.DecreaseMood(2);
    });
}

// ---- queries ----

bool TPSLevel::IsMorvaCooking() const
{
    return mCook && mCook->GetState() == TPSCook::kStateCooking;
}
bool TPSLevel::IsPizzaReady() const
{
    // Any item on the place counts, since the code is only compared with 0.
    return mItemPlace1 && mItemPlace1->GetItem().code != 0;
}
bool TPSLevel::IsRiceReady() const
{
    return StationInState(mLeftSt1, TPSMainSt::kStateReady);
}
bool TPSLevel::IsMeatReady() const
{
    return StationInState(mRightSt1, TPSMainSt::kStateReady);
}
bool TPSLevel::IsLeftOperationRequested() const
{
    return mLeftSt1 && mLeftSt1->IsOperationRequested();
}
bool TPSLevel::IsRightOperationRequested() const
{
    return mRightSt1 && mRightSt1->IsOperationRequested();
}
bool TPSLevel::IsMainLeftEmpty() const
{
    return StationEmpty(mLeftSt1);
}
bool TPSLevel::IsMainRightEmpty() const
{
    return StationEmpty(mRightSt1);
}
bool TPSLevel::IsColaPreparing() const
{
    return ColaInState(mColaLeft, TPSColaSt::kStateFilling);
}
bool TPSLevel::IsColaReady() const
{
    return ColaInState(mColaLeft, TPSColaSt::kStateReady);
}
bool TPSLevel::IsIceTaken() const
{
    return mKetta && mKetta->HasItem(kIceCode);
}
bool TPSLevel::IsRawRight2Taken() const
{
    return mKetta && mKetta->HasItem(kRawRight2Code);
}
int TPSLevel::ItemsKettaHas_Count(bool flag) const
{
    // Without a ketta the count is 0, the same answer as for empty hands.
    return mKetta ? mKetta->ItemCount(flag) : 0;
}
bool TPSLevel::IsCustomerGrabbed() const
{
    return mQueue && mQueue->CustomerGrabbed();
}
bool TPSLevel::IsCustomerQueueEmpty() const
{
    // A level without a queue answers false here, as if guests were still waiting.
    return mQueue && mQueue->EmptyQueue();
}

bool TPSLevel::IsCarAppeared() const
{
    // The car is reached through the queue, so without a queue there is none. A car that is there
    // but in another state than waiting does not count.
    const TPSCar* car = mQueue ? mQueue->GetCar() : nullptr;
    return car && car->GetState() == TPSCar::kStateWaiting;
}

bool TPSLevel::IsCustomerSpawnRequiredLvl1() const
{
    const TUserData* progress = TUserData::GetInstance();
    // The comparison is strict: at exactly 16.0 seconds left the answer is still false, at 15.9 it
    // is true. It stays true to the end of the shift, so the caller has to see to it that only one
    // guest is brought.
    return progress && progress->GetLevelTime() < kLevel1SpawnTime;
}

bool TPSLevel::IsItemOrdered(int code) const
{
    for (TPSCustomerPlace* table : mTables)
        if (table->GetItem().code == code)
            return true;
    return false;
}

bool TPSLevel::IsCustomerSitting() const
{
    // The test accepts every state, so a table where only a guest's dishes remain still counts as
    // taken.
    return AnyGuest(mTables, [](const TPSCustomer&) { return true; });
}

bool TPSLevel::IsRequestingPhoto() const
{
    return AnyGuest(mTables, [](const TPSCustomer& guest) { return guest.GetState() == TPSCustomer::kStatePhotoWish; });
}

bool TPSLevel::CelebrityPowerUp() const
{
    return AnyGuest(mTables, [](const TPSCustomer& guest) {
        return IsCelebrity(guest) && guest.GetState() == TPSCustomer::kStateReadyToPay;
    });
}

bool TPSLevel::CustomersGone() const
{
    // True when each table is free or has only dishes left, so uncleared plates do not hold it
    // back. Guests in the queue are not considered.
    return !AnyGuest(mTables,
                     [](const TPSCustomer& guest) { return guest.GetState() != TPSCustomer::kStateGoneDishesLeft; });
}

bool TPSLevel::CustomersPayed() const
{
    // Says only that nobody is eating or ready to pay right now. It is also true before the first
    // order, so it means that guests have paid only once they are known to have been served.
    return !AnyGuest(mTables, [](const TPSCustomer& guest) {
        return guest.GetState() == TPSCustomer::kStateReadyToPay || guest.GetState() == TPSCustomer::kStateEating;
    });
}

bool TPSLevel::CustomersFinishedEating() const
{
    // Like CustomersPayed, but a guest who is ready to pay no longer holds it back.
    return !AnyGuest(mTables, [](const TPSCustomer& guest) { return guest.GetState() == TPSCustomer::kStateEating; });
}

bool TPSLevel::IsCustomerColorMatch() const
{
    for (const TPSCustomerPlace* table : mTables)
        if (table->GetColorStreak() > 1)
            return true;
    return false;
}

// ---- reads ----

namespace {

// The numbered one of the objects (from 1); null out of range.
template <class T>
T* Numbered(int number, std::initializer_list<T*> objects)
{
    // Number 2 of two objects reads index 1, while 0, 3 and negative numbers give null. The size
    // is cast to int so that a negative number is compared as signed. The pointer is copied out of
    // the list, which does not outlive the caller's statement.
    return number >= 1 && number <= int(objects.size()) ? objects.begin()[number - 1] : nullptr;
}

} // namespace

TPSMainSt* TPSLevel::GetLeftSt(int number) const
{
    // Null has two meanings for the callers of these getters: the number is out of range, or the
    // level has no such object.
    return Numbered(number, {mLeftSt1, mLeftSt2});
}
TPSMainSt* TPSLevel::GetRightSt(int number) const
{
    return Numbered(number, {mRightSt1, mRightSt2, mRightSt3});
}
TPSItemPlace* TPSLevel::GetItemPlace(int number) const
{
    return Numbered(number, {mItemPlace1, mItemPlace2});
}
TPSSupplySt* TPSLevel::GetRawCenter(int number) const
{
    return Numbered(number, {mRawCenter1, mRawCenter2});
}
TPSSupplySt* TPSLevel::GetRawRight(int number) const
{
    return Numbered(number, {mRawRight1, mRawRight2, mRawRight3});
}
TPSSupplySt* TPSLevel::GetRawLeft(int number) const
{
    return Numbered(number, {mRawLeft1, mRawLeft2, mRawLeft3});
}
TPSSupplySt* TPSLevel::GetSauce(int number) const
{
    return Numbered(number, {mSauce1, mSauce2});
}
TPSHolderSt* TPSLevel::GetHolder(int number) const
{
    return Numbered(number, {mHolder1, mHolder2});
}

int TPSLevel::GetHighlightCode(int number) const
{
    // The list holds the addresses of the codes so that Numbered can serve plain ints too. A
    // result of 0 stands both for a number out of range and for a highlight that is not set, as
    // Update clears the first code to 0.
    const int* code = Numbered(number, {&mHighlightCode1, &mHighlightCode2, &mHighlightCode3});
    return code ? *code : 0;
}
