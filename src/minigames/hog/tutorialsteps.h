// The hidden-object tutorial's steps, as "config/minigame_hog/tutorial.xml" names them.
#pragma once

#include "ox/str.h"
#include "toolkit/tagtable.h"

enum eHogTutorialStep
{
    kHogIntroItems = 0,
    kHogCollectItem1,
    kHogCollectProgress,
    kHogCollectItem2,
    kHogCollectComplete,
    kHogCollectTimer,
    kHogFinalTryMore,
    kHogStepCount,
};

template <>
void TTags<eHogTutorialStep>::init(TBasicTagTable<eHogTutorialStep>& table);
template <>
eHogTutorialStep TTags<eHogTutorialStep>::unknown();

// The step-name parser given to TVLMgTutorial: an unknown name answers kHogStepCount.
unsigned ParseHogTutorialStep(const VT51::str& name);
