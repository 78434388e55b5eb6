/*
 * Walks the player through a scripted scene as a state machine on mFrame. Each Process call tests
 * the current frame's condition and returns while it is unmet; once it is met, the frame changes
 * the level's locks and reaches the shared NextFrame at the bottom. OnStart closes the level down
 * before frame 0, and OnEnd undoes each of those settings.
 */
#include "pirateship/play/tutorial_celebrity.h"

#include "pirateship/play/level.h"

// This tutorial leaves the wrong-click count alone: its start and end skip the base's.

void TPSTutorial_Celebrity::OnStart()
{
    if (!mLevel)
        return;
    mLevel->SetLockAll(true);
    mLevel->SetTimeFrozen(true);
    mLevel->SetLockCustomerPlaces(true, 6);
    ProtectGuests(true);
    mLevel->SetCustomersDenyOrder(true);
    mLevel->SetLockCustomerQueue(true);
    mStepTime = 2.0f;
}

void TPSTutorial_Celebrity::OnEnd()
{
    if (!mLevel)
        return;
    mLevel->SetLockAll(false);
    mLevel->SetTimeFrozen(false);
    mLevel->SetLockCustomerPlaces(false, 6);
    mLevel->SetLockCustomerQueue(false);
    mLevel->SetCustomersDenyOrder(false);
    ProtectGuests(false);
}

void TPSTutorial_Celebrity::Process()
{
    // Its frame time is not counted: the base's Process is not called.
    if (!mLevel)
        return;
    switch (mFrame)
    {
    case 0:
        if (!CountDown())
            return;
        mLevel->SetLockCustomerPlaces(false, 2);
        BringGuests(2);
        mLevel->SetCustomersDenyOrder(true);
        ProtectGuests(true);
        break;
    case 1:
        if (!mLevel->IsCustomerQueueEmpty())
            return;
        WriteRecord(1);
        mLevel->SetLockCustomerQueue(true);
        mLevel->SetLockAll(true);
        break;
    case 2:
        if (!mLevel->IsRequestingPhoto())
            return;
        mLevel->SetLockCustomerPlaces(false, 2);
        break;
    case 3:
        // Frames 2 and 3 are a pair: the first waits for the request to appear, this one for it to
        // go. Without the first, this test would already pass before the guest had asked.
        if (mLevel->IsRequestingPhoto())
            return;
        WriteRecord(2);
        mLevel->SetLockAll(false);
        mLevel->SetCustomersDenyOrder(false);
        mLevel->SetLockCustomerQueue(true);
        ProtectGuests(true);
        break;
    case 4:
        if (!mLevel->CelebrityPowerUp())
            return;
        mLevel->SetLockAll(true);
        mLevel->SetLockCustomerPlaces(false, 2);
        break;
    case 5:
        // The second half of another pair: frame 4 saw the power-up on, and this frame waits until
        // it is off.
        if (mLevel->CelebrityPowerUp())
            return;
        WriteRecord(3);
        break;
    default: return;
    }
    NextFrame();
}
