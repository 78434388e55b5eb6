// What the restaurant level and the heroine do with the chopper, the minced-meat tray, the
// chili, the jukebox and the phone, played by the tests until the level and the heroine exist:
//
//   LinkChopperToTray(chopper, tray);            // the level, when it built both
//   LevelJukeboxFrame(jukebox, heroineStays);    // the level, every frame
//   VisitChili(chili, hands[0], hands[1]);       // the heroine arriving on a real visit
#pragma once

#include "restaurant/kitchen/chili.h"
#include "restaurant/kitchen/helpcaller.h"
#include "restaurant/kitchen/jukebox.h"
#include "restaurant/kitchen/meatchopper.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/kitchen/order.h"

namespace restaurant_test {

// Every completed chopper run fills the tray.
inline void LinkChopperToTray(TLRMeatChopper& chopper, TLRMincedMeat& tray)
{
    chopper.CompletedEvent().Subscribe(MakeDelegate(&tray, &TLRMincedMeat::FillMeat));
}

// The level's part of a frame: a due boost raises the waiting guests' moods (answered true) and
// lets the jukebox play; a start that the heroine has left goes back to ready.
inline bool LevelJukeboxFrame(TLRJukeBox& jukebox, bool heroineAtJukebox)
{
    if (jukebox.GetState() == TLRJukeBox::kStateBoostDue)
    {
        jukebox.SetState(TLRJukeBox::kStatePlaying);
        return true;
    }
    if (jukebox.GetState() == TLRJukeBox::kStateStarting && !heroineAtJukebox)
        jukebox.SetState(TLRJukeBox::kStateReady);
    return false;
}

// The heroine at the phone: she calls only a ringing one.
inline bool VisitHelpCaller(TLRHelpCaller& phone)
{
    if (phone.GetState() != TLRHelpCaller::kStateReady)
        return false;
    phone.Call();
    return true;
}

// The heroine at the full chili: the first hand holding a dish that is not spiced yet gets it.
inline bool VisitChili(TLRChili& chili, TLRDish& first, TLRDish& second)
{
    if (!chili.IsFilled())
        return false;
    for (TLRDish* hand : {&first, &second})
        if (!hand->empty() && !hand->mSpiced)
        {
            if (!chili.Take())
                return false;
            hand->mSpiced = true;
            return true;
        }
    return false;
}

} // namespace restaurant_test
