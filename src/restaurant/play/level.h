// TLRLevel: the restaurant level of worlds 2 to 6. The game window makes one per level; every
// world object reaches it through m_this (null outside a level, as in the shop's previews).
#pragma once

#include "toolkit/storage.h"

// The heroine's power-ups that special guests hand out.
enum eBonus
{
    BONUS_HEARTS = 1,
    BONUS_SPEED = 2,
};

class TLRLevel : public Singleton<TLRLevel>
{
public:
    TLRLevel();
    ~TLRLevel() override;

    // The level has a dish of the day and fewer portions are reserved than are left.
    bool CanChangeOrder() const;
    // Reserves one portion of the dish of the day; false when none is left.
    bool ReserveDishOfTheDay();
    // Gives one reservation back.
    void FreeDishOfTheDay();
    // Hearts and speed start the heroine's power-ups; any other value does nothing.
    void ActivateBonus(eBonus bonus);
};
