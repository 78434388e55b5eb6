/*
 * Stateless helpers: the caller owns the timer and the level, and the clock and the tap count are
 * looked up on each call.
 */
#include "pirateship/play/tutorial_steps.h"

#include "pirateship/play/level.h"
#include "progress/datacontainer.h"
#include "progress/metrics.h"
#include "shell/utils.h"

namespace ps_tutorial {

bool CountDown(float& stepTime, int clock, eEnd end)
{
    if (TUtils* utils = TUtils::GetInstance())
        stepTime -= utils->GetTimer(clock).GetTickTime();
    // A timer that lands exactly on 0 ends a kAtZero frame now, but a kBelowZero frame only after
    // a further tick.
    return end == eEnd::kAtZero ? stepTime <= 0.0f : stepTime < 0.0f;
}

void WriteRecord(int step, float frameTime)
{
    const cDataContainer* values = cDataContainer::GetInstance();
    const int wrongClicks = values ? values->GetInt("wrong_clicks", 0) : 0;
    TMetrics::TutorialTextExit(step, 0, int(frameTime * 1000.0f), wrongClicks - 1);
}

void BringGuests(TPSLevel& level, int count)
{
    // The line ends up locked whatever its state was before the call.
    level.SetLockCustomerQueue(false);
    level.ForceNextCustomer(count);
    level.SetLockCustomerQueue(true);
}

} // namespace ps_tutorial
