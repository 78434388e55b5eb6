/*
 * Ties the step names of the tutorial file to eHogTutorialStep: init fills the tag table that
 * parse searches, and unknown supplies the answer for a name not in it.
 */
#include "minigames/hog/tutorialsteps.h"

template <>
void TTags<eHogTutorialStep>::init(TBasicTagTable<eHogTutorialStep>& table)
{
    table.registerTag(kHogIntroItems, "intro_items");
    table.registerTag(kHogCollectItem1, "collect_item_1");
    table.registerTag(kHogCollectProgress, "collect_progress");
    table.registerTag(kHogCollectItem2, "collect_item_2");
    table.registerTag(kHogCollectComplete, "collect_complete");
    table.registerTag(kHogCollectTimer, "collect_timer");
    table.registerTag(kHogFinalTryMore, "final_try_more");
}

template <>
eHogTutorialStep TTags<eHogTutorialStep>::unknown()
{
    // One past the last real step, so it matches none of them.
    return kHogStepCount;
}

unsigned ParseHogTutorialStep(const VT51::str& name)
{
    return unsigned(TTags<eHogTutorialStep>::parse(name));
}
