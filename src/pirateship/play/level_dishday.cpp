// The dish-of-the-day portions the pirate-ship level promises to guests. These are the only
// level operations the simulation calls back, so they live apart: an object the linker takes late
// for them (after the libraries the rest of the level needs) pulls in nothing else.
#include "pirateship/play/level.h"

#include "pirateship/sim/dishdayst.h"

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
    // A stray free (one the caller never reserved) must not make room for a portion too many.
    if (mDishDayReserved > 0)
        --mDishDayReserved;
}
