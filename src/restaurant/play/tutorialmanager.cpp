// The tutorial manager without tutorials: no level has a step yet, so nothing is locked,
// nothing waits for a step and every reported step is ignored.
#include "restaurant/play/tutorialmanager.h"

#include "ox/button.h"

TLRTutorialManager::TLRTutorialManager() : Singleton(this) {}
TLRTutorialManager::~TLRTutorialManager() = default;

void TLRTutorialManager::Complete(eTutorial /*step*/) {}

eTutorial TLRTutorialManager::GetCurrentStep() const
{
    return TUTORIAL_NONE;
}

bool TLRTutorialManager::IsNoCooking() const
{
    return false;
}

void TLRTutorialManager::StartTutorial(int /*level*/)
{
    // No tutorial runs: nothing to skip.
    if (mSkipButton)
        mSkipButton->SetFlag(VT51::TWindow::kVisible, false);
}

void TLRTutorialManager::Update(float /*seconds*/) {}
