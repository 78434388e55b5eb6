/*
 * Ties the step names of the tutorial config to eUaTutorialStep and hands them out as plain
 * numbers, where an unlisted name becomes kUaStepCount, one past the last real step.
 */
#include "minigames/up_in_the_air/tutorialsteps.h"

template <>
void TTags<eUaTutorialStep>::init(TBasicTagTable<eUaTutorialStep>& table)
{
    table.registerTag(kUaIntroIngredients, "intro_ingredients");
    table.registerTag(kUaCollectPlate1, "collect_plate_1");
    table.registerTag(kUaCollectPlate2, "collect_plate_2");
    table.registerTag(kUaCollectComplete, "collect_complete");
    table.registerTag(kUaCollectTimer, "collect_timer");
    table.registerTag(kUaFinalTryMore, "final_try_more");
}

template <>
eUaTutorialStep TTags<eUaTutorialStep>::unknown()
{
    return kUaStepCount;
}

unsigned ParseUaTutorialStep(const VT51::str& name)
{
    return unsigned(TTags<eUaTutorialStep>::parse(name));
}
