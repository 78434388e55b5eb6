/*
 * Ties the tutorial's step names to their enum values through one tag table, which
 * ParseFpTutorialStep reads back as a plain number.
 */
#include "minigames/flip_the_plate/tutorialsteps.h"

template <>
void TTags<eFpTutorialStep>::init(TBasicTagTable<eFpTutorialStep>& table)
{
    table.registerTag(kFpCollectPlate1, "collect_plate_1");
    table.registerTag(kFpCollectPlate2, "collect_plate_2");
    table.registerTag(kFpCollectPlate3, "collect_plate_3");
    table.registerTag(kFpCollectComplete, "collect_complete");
    table.registerTag(kFpCollectTimer, "collect_timer");
    table.registerTag(kFpFinalTryMore, "final_try_more");
}

template <>
eFpTutorialStep TTags<eFpTutorialStep>::unknown()
{
    // The count lies one past the last real step, so it can't be mistaken for one.
    return kFpStepCount;
}

unsigned ParseFpTutorialStep(const VT51::str& name)
{
    return unsigned(TTags<eFpTutorialStep>::parse(name));
}
