/*
 * Registers the "mgstep" condition, whose handler asks the current tutorial whether it is over or
 * shows the named step.
 */
#include "minigames/framework/feedconditions.h"

#include <string>

#include "minigames/framework/tutorial.h"
#include "shell/feedconditions.h"

namespace {

constexpr const char* kOwner = "minigames";

bool TutorialShows(const std::string& argument)
{
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    // Without a tutorial object even "over" answers false.
    if (!tutorial)
        return false;
    if (argument == "over")
        return tutorial->IsOver();
    return tutorial->ShowsStep(argument.c_str());
}

} // namespace

void RegisterMinigameFeedConditions()
{
    RegisterFeedCondition("mgstep", TutorialShows, kOwner);
}
