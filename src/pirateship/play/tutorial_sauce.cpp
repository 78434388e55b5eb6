/*
 * Runs the lesson as a chain of waits on mFrame: a party in the line, the party seated, the dish
 * ordered, then a 7-second timer. Each Process call tests only the current frame's condition. The
 * clock frozen in frame 0 and the mood protection last until OnEnd lifts them.
 */
#include "pirateship/play/tutorial_sauce.h"

#include "pirateship/play/level.h"
#include "shell/utils.h"

namespace {
constexpr int kDishWithSauce = 1010100;
}

void TPSTutorial_Sauce::OnStart()
{
    TPSTutorial::OnStart();
    mStepTime = 1.0f;
}

void TPSTutorial_Sauce::OnEnd()
{
    TPSTutorial::OnEnd();
    if (!mLevel)
        return;
    mLevel->SetLockAll(false);
    mLevel->SetLockCustomerQueue(false);
    mLevel->SetTimeFrozen(false);
    mLevel->SetCustomersDenyDecreaseMood(false);
}

void TPSTutorial_Sauce::Process()
{
    TPSTutorial::Process();
    if (!mLevel)
        return;
    TPSLevel& level = *mLevel;
    switch (mFrame)
    {
    case 0:
        // Everything stays locked but the line until the first party arrives.
        level.SetLockAll(true);
        // The line is opened after the general lock, so that the lock does not undo it. Both calls
        // repeat until a party arrives.
        level.SetLockCustomerQueue(false);
        if (!level.IsCustomerQueueEmpty())
        {
            level.SetLockCustomerQueue(true);
            level.SetTimeFrozen(true);
            level.SetCustomersDenyDecreaseMood(true);
            level.SetLockCustomerPlaces(false, 4);
            NextFrame();
        }
        break;
    case 1:
        if (level.IsCustomerSitting())
        {
            // Closes the places that frame 0 opened for seating.
            level.SetLockAll(true);
            WriteRecord(1);
            NextFrame();
        }
        break;
    case 2:
        if (level.IsItemOrdered(kDishWithSauce))
        {
            // Set at the moment of the order, so the wait for the order does not eat into the
            // hint's 7 seconds.
            mStepTime = 7.0f;
            NextFrame();
        }
        break;
    case 3:
        if (CountDown())
        {
            WriteRecord(2);
            NextFrame();
        }
        break;
    default: break;
    }
}
