// TLRTutorialManager: runs the tutorial of a restaurant level of worlds 2 to 6. The level makes
// it and deletes it; world objects reach it through m_this and tell it which steps their events
// end. Between levels (and in the shop's restaurant previews) there is no instance.
#pragma once

#include "restaurant/play/tutorialsteps.h"
#include "toolkit/storage.h"

class TLRTutorialManager : public Singleton<TLRTutorialManager>
{
public:
    TLRTutorialManager();
    ~TLRTutorialManager() override;

    // Ends the step when it is the current one and starts the next step of its sequence;
    // any other step is ignored, so objects may name the steps of every world.
    void Complete(eTutorial step);
    // TUTORIAL_NONE while no tutorial runs.
    eTutorial GetCurrentStep() const;
    // The current step holds the kitchen's cooking timers ("no_cooking" in its lock).
    bool IsNoCooking() const;
};
