// TLRTutorialManager: runs the tutorial of a restaurant level of worlds 2 to 6. The level makes
// it and deletes it; world objects reach it through m_this and tell it which steps their events
// end. Between levels (and in the shop's restaurant previews) there is no instance.
#pragma once

#include "restaurant/play/tutorialsteps.h"
#include "toolkit/storage.h"

namespace VT51 {
class TButton;
}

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

    // The game window's button that skips the tutorial (null when its layout has none).
    void SetSkipButton(VT51::TButton* button) { mSkipButton = button; }
    // Starts the tutorial of the level (0: the one that runs before the start panel closes).
    void StartTutorial(int level);
    // One frame of the running step.
    void Update(float seconds);

private:
    VT51::TButton* mSkipButton = nullptr;
};
