/*
 * Supplies small helpers that tutorial frames call for timing, metrics and guests. The two guest
 * helpers use mLevel without a check, so the caller must have tested it.
 */
#include "pirateship/play/tutorial_feature.h"

#include "pirateship/play/level.h"
#include "progress/datacontainer.h"
#include "progress/metrics.h"
#include "shell/utils.h"

bool TPSFeatureTutorial::CountDown(bool belowZero)
{
    // Without a TUtils instance the timer keeps its value, and the comparison below still gives an
    // answer.
    if (TUtils* utils = TUtils::GetInstance())
        mStepTime -= utils->GetTimer(TUtils::kMenuClock).GetTickTime();
    return belowZero ? mStepTime < 0.0f : mStepTime <= 0.0f;
}

void TPSFeatureTutorial::WriteRecord(int step) const
{
    const cDataContainer* values = cDataContainer::GetInstance();
    const int wrongClicks = values ? values->GetInt("wrong_clicks", 0) : 0;
    TMetrics::TutorialTextExit(step, 0, int(mFrameTime * 1000.0f), wrongClicks - 1);
}

void TPSFeatureTutorial::BringGuests(int count)
{
    // The line must be open while the guests are forced in; closing it afterwards keeps others
    // from following.
    mLevel->SetLockCustomerQueue(false);
    mLevel->ForceNextCustomer(count);
    mLevel->SetLockCustomerQueue(true);
}

void TPSFeatureTutorial::ProtectGuests(bool protect)
{
    mLevel->SetCustomersDenyDecreaseMood(protect);
}
