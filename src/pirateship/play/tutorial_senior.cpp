/*
 * Holds the party in the line while three hints run for 7 seconds each. Frame 0 waits for a guest,
 * sets the locks and starts the timer; frames 1 to 3 count down, write a record and step on. OnEnd
 * lifts the locks too, which covers a lesson that ends early.
 */
#include "pirateship/play/tutorial_senior.h"

#include "pirateship/play/level.h"
#include "shell/utils.h"

namespace {
constexpr float kSeniorHintTime = 7.0f;
constexpr int kLastHint = 3;
} // namespace

void TPSTutorial_Senior::OnStart()
{
    TPSTutorial::OnStart();
    if (!mLevel)
        return;
    mLevel->SetLockAll(true);
    mLevel->SetLockCustomerQueue(false);
}

void TPSTutorial_Senior::OnEnd()
{
    TPSTutorial::OnEnd();
    if (!mLevel)
        return;
    mLevel->SetLockCustomerQueue(false);
    mLevel->SetLockAll(false);
    mLevel->SetLockCustomersInQueue(false, 1);
    mLevel->SetCustomersDenyDecreaseMood(false);
}

// The base's Process is not run: the hints count on the game clock and the records carry no
// frame time.
void TPSTutorial_Senior::Process()
{
    if (!mLevel)
        return;
    TPSLevel& level = *mLevel;
    if (mFrame == 0)
    {
        if (level.IsCustomerQueueEmpty())
            return;
        level.SetLockCustomerQueue(true);
        level.SetLockCustomersInQueue(true, 1);
        level.SetCustomersDenyDecreaseMood(true);
        mStepTime = kSeniorHintTime;
        NextFrame();
        return;
    }
    if (mFrame > kLastHint || !CountDown(eTimeUp::kBelowZero, TUtils::kGameClock))
        return;
    // Leaving the last hint frees the party; the line's own lock and the mood protection stay
    // until OnEnd.
    if (mFrame == kLastHint)
        level.SetLockCustomersInQueue(false, 1);
    else
        mStepTime = kSeniorHintTime;
    // Must come before NextFrame, while mFrame is still the number of the hint that ended.
    WriteRecord(mFrame);
    NextFrame();
}
