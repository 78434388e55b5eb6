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
        mStepTime = 5.0f;
        mLevel->SetLockCustomerQueue(true);
        break;
    case 3:
        if (!CountDown())
            return;
        WriteRecord(3);
        break;
    default: return;
    }
    NextFrame();
}
