/*
 * Registers three named yes-or-no conditions about the pirate ship level: the tutorial's progress,
 * the number of items in hand and whether the heroine has nothing to do. Each reads the live state
 * when asked and answers false while no level exists.
 */
#include "pirateship/play/feedconditions.h"

#include <cstdio>
#include <string>

#include "ox/window.h"
#include "pirateship/play/level.h"
#include "pirateship/play/paneltutorial.h"
#include "pirateship/play/tutorial.h"
#include "pirateship/play/tutorial_news.h"
#include "pirateship/sim/ketta.h"
#include "shell/feedconditions.h"
#include "shell/feedpoints.h"

namespace {

constexpr const char* kOwner = "pirate_ship";
constexpr const char* kTutorialPanel = "ps_paneltutorial";

// The tutorial panel of the level screen, also under an open panel; null when there is none.
const TPSPanelTutorial* TutorialPanel()
{
    VT51::TWindow* window = FindFeedWindow(kTutorialPanel);
    return window ? window->GetCast<TPSPanelTutorial>() : nullptr;
}

// The level is checked first because a missing panel alone would make "over" true.
bool TutorialIs(const std::string& argument)
{
    return TPSLevel::m_this && PSTutorialIs(TutorialPanel(), argument);
}

const TPSKetta* Heroine()
{
    const TPSLevel* level = TPSLevel::m_this;
    return level ? level->GetKetta() : nullptr;
}

// Text that does not begin with a number answers false.
bool HandsHold(const std::string& argument)
{
    int count = -1;
    const TPSLevel* level = TPSLevel::m_this;
    return level && std::sscanf(argument.c_str(), "%d", &count) == 1 && level->ItemsKettaHas_Count(false) == count;
}

bool HasNoErrand(const std::string&)
{
    const TPSKetta* heroine = Heroine();
    return heroine && !heroine->GetTarget() && heroine->GetQueue().empty();
}

} // namespace

// A missing panel counts as no tutorial, so only "over" can then be true.
bool PSTutorialIs(const TPSPanelTutorial* panel, const std::string& argument)
{
    const TPSTutorial* tutorial = panel ? panel->GetCurrentTutorial() : nullptr;
    if (argument == "over")
        return !tutorial;
    if (argument == "news")
        return dynamic_cast<const TPSTutorial_News*>(tutorial) && tutorial->GetFrame() > 0 &&
               tutorial->GetShownFrame() == tutorial->GetFrame();
    // With "frame 3 current" it is enough that frame 3 is reached; "frame 3 shown" also needs the
    // shown frame to be 3. The limit of 15 characters leaves room for the terminator in state.
    int frame = -1;
    char state[16] = {};
    if (!tutorial || std::sscanf(argument.c_str(), "frame %d %15s", &frame, state) != 2)
        return false;
    const std::string which = state;
    if (which == "current")
        return tutorial->GetFrame() == frame;
    return which == "shown" && tutorial->GetFrame() == frame && tutorial->GetShownFrame() == frame;
}

void RegisterPirateShipFeedConditions()
{
    RegisterFeedCondition("tutorial", TutorialIs, kOwner);
    RegisterFeedCondition("hands", HandsHold, kOwner);
    RegisterFeedCondition("idle", HasNoErrand, kOwner);
}
