/*
 * Ties the tutorial steps to their names in one tag table, which ParseStTutorialStep searches.
 */
#include "minigames/stacker/tutorialsteps.h"

template <>
void TTags<eStTutorialStep>::init(TBasicTagTable<eStTutorialStep>& table)
{
    table.registerTag(kStCollectDiffFood, "collect_diff_food");
    table.registerTag(kStCollectDish1, "collect_dish_1");
    table.registerTag(kStCollectSameFood, "collect_same_food");
    table.registerTag(kStCollectDish2, "collect_dish_2");
    table.registerTag(kStCollectTimer, "collect_timer");
    table.registerTag(kStCollectBadFood, "collect_bad_food");
    table.registerTag(kStFinalTryMore, "final_try_more");
}

// The step count lies one past the last real step, so an unknown name cannot be mistaken for a
// step.
template <>
eStTutorialStep TTags<eStTutorialStep>::unknown()
{
    return kStStepCount;
}

unsigned ParseStTutorialStep(const VT51::str& name)
{
    return unsigned(TTags<eStTutorialStep>::parse(name));
}
