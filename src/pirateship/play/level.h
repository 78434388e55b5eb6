// TPSLevel: the pirate-ship level (world 1). The game window makes one per level; every world
// object reaches it through m_this (null outside a level, as in the shop's room preview).
//
// The simulation (guests, tables, stations) calls only the dish-of-the-day operations below; it
// never links the play library, so its tests link a recording stand-in for them.
//
//   if (TPSLevel* level = TPSLevel::m_this; level && level->ReserveDishOfTheDay()) ...
#pragma once

#include "toolkit/storage.h"

class TPSLevel : public Singleton<TPSLevel>
{
public:
    TPSLevel();
    ~TPSLevel() override;

    // The level has a dish-of-the-day counter and fewer portions are reserved than it holds;
    // changes nothing.
    bool CanChangeOrder() const;
    // Reserves one portion of the dish of the day; false when none is left to reserve.
    bool ReserveDishOfTheDay();
    // Gives one reservation back; callers free only portions they reserved.
    void FreeDishOfTheDay();
};
