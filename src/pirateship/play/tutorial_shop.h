// TPSTutorial_Shop: the upgrade shop's lesson, ten timed hints. In the shop screen it would also
// steer the screen's upgrade list (buttons off until frame 6, frame 7 waiting for a purchase);
// the level window hands it no list, so those steps pass without it and the hints simply run
// through on their timers.
#pragma once

#include "pirateship/play/tutorial.h"

class TPSTutorial_Shop : public TPSTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;

private:
    float mStepLength = 5.0f; // seconds of each timed hint
};
