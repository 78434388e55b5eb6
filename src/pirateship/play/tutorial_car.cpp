#include "pirateship/play/tutorial_car.h"

#include "pirateship/play/level.h"

void TPSTutorial_Car::OnStart()
{
    TPSTutorial::OnStart();
    if (!mLevel)
        return;
    mLevel->SetLockAll(true);
    mLevel->SetTimeFrozen(true);
    mLevel->SetLockCustomerQueue(true);
    mStepTime = 1.0f;
}

void TPSTutorial_Car::OnEnd()
{
    TPSTutorial::OnEnd();
    if (!mLevel)
        return;
    mLevel->SetLockAll(false);
    ProtectGuests(false);
    mLevel->SetTimeFrozen(false);
    mLevel->SetLockCustomerQueue(false);
}

void TPSTutorial_Car::Process()
{
    TPSTutorial::Process();
    if (!mLevel)
        return;
    switch (mFrame)
    {
    case 0:
        if (!CountDown())
            return;
        mStepTime = 5.0f;
        mLevel->RemovePlanks();
        break;
    case 1:
        if (!CountDown())
            return;
        WriteRecord(1);
        mLevel->SetLockCustomerQueue(false);
        break;
    case 2:
        if (!mLevel->IsCarAppeared())
            return;
        WriteRecord(2);
        // "Serve the car's order at the window": the kitchen and the window open for it, no more
        // walk-ins come, and the car waits as long as the player takes.
        mLevel->SetLockAll(false);
        mLevel->SetLockCustomerQueue(true);
        ProtectGuests(true);
        break;
    case 3:
        // Until the car is served (or, unprotected, drives off): the hint waits for the player.
        if (mLevel->IsCarAppeared())
            return;
        WriteRecord(3);
        break;
    default: return;
    }
    NextFrame();
}
