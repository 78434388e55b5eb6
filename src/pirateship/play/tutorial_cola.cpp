/*
 * Teaches filling two drinks through a chain of frames, each of which waits for one event in the
 * level, writes its record where it has one, and sets the locks for the next action. Frames 0 to 5
 * bring in and seat the guests and wait for the order, 6 to 8 fill the first cup, 9 to 11 the
 * second, and 12 to 14 cover ice, serving and a closing pause. A frame that needs a timer has it
 * set by the frame before.
 */
#include "pirateship/play/tutorial_cola.h"

#include "pirateship/play/level.h"

namespace {
constexpr int kColaCode = 5;
}

void TPSTutorial_Cola::OnStart()
{
    TPSTutorial::OnStart();
    if (!mLevel)
        return;
    mStepTime = 1.0f;
    mLevel->SetLockAll(true);
    // Set after the general lock, because frame 0 waits for somebody to arrive in the line.
    mLevel->SetLockCustomerQueue(false);
}

void TPSTutorial_Cola::OnEnd()
{
    TPSTutorial::OnEnd();
    if (!mLevel)
        return;
    mLevel->SetLockAll(false);
    ProtectGuests(false);
    mLevel->SetTimeFrozen(false);
    mLevel->SetLockCustomerQueue(false);
    mLevel->SetLockCustomers(false);
    mLevel->SetLockCustomersInQueue(false, 1);
}

void TPSTutorial_Cola::Process()
{
    TPSTutorial::Process();
    if (!mLevel)
        return;
    switch (mFrame)
    {
    case 0:
        if (mLevel->IsCustomerQueueEmpty())
            return;
        mLevel->SetTimeFrozen(true);
        mLevel->SetLockCustomerQueue(true);
        mLevel->SetLockCustomersInQueue(true, 1);
        ProtectGuests(true);
        mLevel->SetLockCustomerPlaces(true, 3);
        mStepTime = 7.0f;
        break;
    case 1:
        if (!CountDown())
            return;
        WriteRecord(1);
        mStepTime = 7.0f;
        break;
    case 2:
        if (!CountDown())
            return;
        WriteRecord(2);
        // Not counted down: the seating hint stays until the pair sits, or the player skips it
        // (which sets the timer below 0).
        mStepTime = 0.0f;
        mLevel->SetLockCustomerPlaces(false, 2);
        mLevel->SetLockCustomersInQueue(false, 1);
        break;
    case 3:
        // Two ways out: the line empties, or the timer is negative. Frame 2 left it at exactly
        // 0.0, which still counts as waiting.
        if (mStepTime >= 0.0f && !mLevel->IsCustomerQueueEmpty())
            return;
        WriteRecord(3);
        break;
    case 4:
        if (!mLevel->IsItemOrdered(kColaCode))
            return;
        mStepTime = 7.0f;
        mLevel->SetLockCustomers(true);
        break;
    case 5:
        if (!CountDown())
            return;
        WriteRecord(4);
        mLevel->SetLockCola(false);
        break;
    case 6:
    case 9:
        if (!mLevel->IsColaPreparing())
            return;
        // Both cups share this case, so the frame picks the record: 5 for the first cup, 8 for the
        // second. The ready case below does the same with 6 and 9.
        WriteRecord(mFrame == 6 ? 5 : 8);
        mLevel->SetLockCola(true);
        break;
    case 7:
    case 10:
        if (!mLevel->IsColaReady())
            return;
        WriteRecord(mFrame == 7 ? 6 : 9);
        mLevel->SetLockCola(false);
        break;
    case 8:
        if (mLevel->ItemsKettaHas_Count(false) != 1)
            return;
        WriteRecord(7);
        mLevel->SetLockCola(false);
        break;
    case 11:
        // The first cup is still in her hands, so the second one brings the count to 2, where
        // frame 8 waited for 1.
        if (mLevel->ItemsKettaHas_Count(false) != 2)
            return;
        WriteRecord(10);
        mLevel->SetLockCola(true);
        mLevel->SetLockIce(false);
        break;
    case 12:
        if (!mLevel->IsIceTaken())
            return;
        WriteRecord(11);
        mLevel->SetLockIce(true);
        mLevel->SetLockCustomers(false);
        break;
    case 13:
        // The guests were unlocked by the frame before, so the items can be handed over; empty
        // hands end the frame.
        if (mLevel->ItemsKettaHas_Count(true) != 0)
            return;
        WriteRecord(12);
        mLevel->SetLockCustomers(true);
        mStepTime = 5.0f;
        break;
    case 14:
        if (!CountDown())
            return;
        WriteRecord(13);
        break;
    default: return;
    }
    NextFrame();
}
