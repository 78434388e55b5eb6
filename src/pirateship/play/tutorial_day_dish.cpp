#include "pirateship/play/tutorial_day_dish.h"

#include "pirateship/play/level.h"
#include "ox/oxos.h"
#include "shell/utils.h"

namespace {
constexpr int kDishOfTheDay = 20100;
}

void TPSTutorial_DayDish::OnStart()
{
    TPSTutorial::OnStart();
    mStepTime = 1.0f;
    if (!mLevel)
        return;
    mLevel->SetLockAll(true);
    mLevel->SetTimeFrozen(true);
    mLevel->SetCustomersDenyDecreaseMood(true);
}

void TPSTutorial_DayDish::OnEnd()
{
    TPSTutorial::OnEnd();
    if (!mLevel)
        return;
    mLevel->SetLockAll(false);
    mLevel->SetTimeFrozen(false);
    mLevel->SetCustomersDenyDecreaseMood(false);
}

void TPSTutorial_DayDish::Process()
{
    TPSTutorial::Process();
    if (!mLevel)
        return;
    TPSLevel& level = *mLevel;
    switch (mFrame)
    {
    case 0:
        if (CountDown())
        {
            mStepTime = 5.0f;
            BringGuests(1);
            level.SetLockCustomerPlaces(false, 4);
            level.SetCustomersDenyDecreaseMood(true);
            NextFrame();
        }
        break;
    case 1:
        if (CountDown())
        {
            WriteRecord(1);
            NextFrame();
        }
        break;
    case 2:
        if (level.IsItemOrdered(kDishOfTheDay))
        {
            if (!level.GetDishDaySt())
            {
                // Chosen straight from the map, the level has no dish of the day to hand out:
                // nothing could be taken and the lesson would wait for ever with the clock
                // frozen. It ends here; the guest is served from the stoves like any other.
                VT51::oxWriteDbg("Tutorial day_dish: the level has no dish of the day; the lesson ends");
                NextFrame();
                NextFrame();
                break;
            }
            level.SetLockDishDay(false);
            NextFrame();
        }
        break;
    case 3:
        if (level.ItemsKettaHas_Count(false) >= 1)
            NextFrame();
        break;
    default: break;
    }
}
