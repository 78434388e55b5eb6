// TPSFeatureTutorial: the shared steps of the pirate ship's short feature tutorials. Each of them
// locks the level down when it starts, walks its frames as the player does what they ask and
// releases everything when it ends; these are the moves they have in common.
#pragma once

#include "pirateship/play/tutorial.h"

class TPSFeatureTutorial : public TPSTutorial
{
protected:
    // The step timer loses the menu clock's step; true once it is at 0 or less (or, with
    // belowZero, under 0).
    bool CountDown(bool belowZero = false);
    // The tutorial-text metrics record of the frame that ends now, under that step number.
    void WriteRecord(int step) const;
    // The waiting line opens for count guests and closes again.
    void BringGuests(int count);
    // Guests keep their mood (true) or lose it again (false).
    void ProtectGuests(bool protect);
};
