/*
 * Gives kitchen code null-checked access to the tutorial manager and the level, and passes sounds
 * and sprite clocks on to the toolkit. The singletons are looked up on each call, never kept, so
 * they may come and go between calls.
 */
#include "restaurant/kitchen/services.h"

#include "restaurant/play/level.h"
#include "restaurant/play/tutorialmanager.h"
#include "toolkit/fxsupport.h"
#include "toolkit/storage.h"

namespace kitchen {

eTutorial CurrentTutorialStep()
{
    const TLRTutorialManager* tutorial = TLRTutorialManager::m_this;
    return tutorial ? tutorial->GetCurrentStep() : kTutorialNone;
}

bool IsCookingHeld()
{
    const TLRTutorialManager* tutorial = TLRTutorialManager::m_this;
    return tutorial && tutorial->IsNoCooking();
}

bool IsLessonLeading()
{
    const TLRTutorialManager* tutorial = TLRTutorialManager::m_this;
    const eTutorial step = tutorial ? tutorial->GetCurrentStep() : kTutorialNone;
    // Without a manager the step is kTutorialNone, so the first test also keeps the null pointer
    // from being used.
    return step != kTutorialNone && tutorial->LockDesc(step).lockAll;
}

void CompleteTutorialSteps(std::initializer_list<eTutorial> steps)
{
    if (TLRTutorialManager* tutorial = TLRTutorialManager::m_this)
        for (eTutorial step : steps)
            tutorial->Complete(step);
}

void SignRefusal(const VT51::TVec2& where)
{
    if (TLRLevel* level = TLRLevel::m_this)
        level->Refuse(where);
}

void PlaySound(const VT51::str& name)
{
    fx::PlaySound(name);
}

void RunOnGameClock(VT51::TAnimatedSprite& sprite)
{
    fx::RunOnGameClock(sprite);
}

} // namespace kitchen
