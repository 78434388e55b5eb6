/*
 * Leads one guest through two orders, the centre dish and then the dessert, as a switch on mFrame
 * that returns while a frame is waiting and otherwise reaches the shared NextFrame. Orders are
 * recognised by item code, and the kitchen is opened in parts between general locks. OnEnd
 * releases the level whichever frame was reached.
 */
#include "pirateship/play/tutorial_dessert.h"

#include "pirateship/play/level.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/supplyst.h"

namespace {
constexpr int kCentreDishCode = 100100;
constexpr int kDessertItemCode = 9;
} // namespace

void TPSTutorial_Dessert::OnStart()
{
    TPSTutorial::OnStart();
    if (!mLevel)
        return;
    mLevel->SetLockAll(true);
    mLevel->SetTimeFrozen(true);
    mStepTime = 2.0f;
}

void TPSTutorial_Dessert::OnEnd()
{
    TPSTutorial::OnEnd();
    if (!mLevel)
        return;
    mLevel->SetLockAll(false);
    ProtectGuests(false);
    mLevel->SetDessertCustomerWantDessert(false);
    mLevel->SetLockCustomerQueue(false);
    mLevel->SetTimeFrozen(false);
}

void TPSTutorial_Dessert::Process()
{
    TPSTutorial::Process();
    if (!mLevel)
        return;
    switch (mFrame)
    {
    case 0:
        if (!CountDown())
            return;
        BringGuests(1);
        ProtectGuests(true);
        // The hint's arrow points at the second barrel table: both its chairs, seats 3 and 4.
        mLevel->SetLockCustomerPlaces(false, 4);
        // The count runs from the first place, so the order matters: opening 4 and then closing 2
        // leaves places 3 and 4, while the reverse would leave all four open.
        mLevel->SetLockCustomerPlaces(true, 2);
        break;
    case 1:
        if (!mLevel->IsCustomerSitting())
            return;
        WriteRecord(1);
        mLevel->SetLockAll(true);
        break;
    case 2:
        if (!mLevel->IsItemOrdered(kCentreDishCode))
            return;
        mStepTime = 7.0f;
        break;
    case 3:
        if (!CountDown(eTimeUp::kBelowZero))
            return;
        WriteRecord(2);
        // The general lock of frame 1 is lifted for just this supply and this item place. Either
        // pointer may be null, and then that unlock is skipped.
        if (TPSGameObject* supply = mLevel->GetRawCenter(1))
            supply->mLocked = false;
        if (TPSGameObject* place = mLevel->GetItemPlace(1))
            place->mLocked = false;
        mLevel->SetLockCustomers(false);
        break;
    case 4:
        // This frame sees three states in turn: the centre dish still on order, which leaves the
        // locks alone; no order, which locks everything on each call; and the dessert order, which
        // moves on.
        if (!mLevel->IsItemOrdered(kDessertItemCode))
        {
            // The guest is still on the centre dish: the kitchen stays open for it. Between the
            // two orders nothing may be touched.
            if (!mLevel->IsItemOrdered(kCentreDishCode))
                mLevel->SetLockAll(true);
            return;
        }
        mLevel->SetDessertCustomerWantDessert(true);
        // Needed again although frame 3 did it, because the general lock between the two orders
        // came after that.
        mLevel->SetLockCustomers(false);
        mLevel->SetLockDessert(false);
        break;
    case 5:
        // The result is dropped on purpose of the flow: the timer runs on, but the frame ends when
        // the dessert is no longer on order.
        CountDown();
        if (mLevel->IsItemOrdered(kDessertItemCode))
            return;
        WriteRecord(3);
        mLevel->SetLockAll(true);
        mStepTime = 5.0f;
        break;
    case 6:
        if (!CountDown())
            return;
        WriteRecord(4);
        break;
    default: return;
    }
    NextFrame();
}
