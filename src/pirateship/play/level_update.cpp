// The level's frame: objects and effects, the level clock, the goal and expert announcements, the
// dish of the day and the end of the shift.
#include "pirateship/play/level.h"

#include "pirateship/sim/dishdayst.h"

// ---- dish of the day ----

bool TPSLevel::CanChangeOrder() const
{
    return mDishDaySt && mDishDayReserved < mDishDaySt->GetItemQuantity();
}

bool TPSLevel::ReserveDishOfTheDay()
{
    if (!CanChangeOrder())
        return false;
    ++mDishDayReserved;
    return true;
}

void TPSLevel::FreeDishOfTheDay()
{
    // A portion freed twice must not make room for one more than the counter holds.
    if (mDishDayReserved > 0)
        --mDishDayReserved;
}
