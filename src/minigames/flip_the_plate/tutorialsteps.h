// The flip-the-plate tutorial's steps, as "config/minigame_flip_the_plate/tutorial.xml" names
// them.
#pragma once

#include "ox/str.h"
#include "toolkit/tagtable.h"

enum eFpTutorialStep
{
    kFpCollectPlate1 = 0,
    kFpCollectPlate2,
    kFpCollectPlate3,
    kFpCollectComplete,
    kFpCollectTimer,
    kFpFinalTryMore,
    kFpStepCount,
};

template <>
void TTags<eFpTutorialStep>::init(TBasicTagTable<eFpTutorialStep>& table);
template <>
eFpTutorialStep TTags<eFpTutorialStep>::unknown();

// The step-name parser given to TVLMgTutorial: an unknown name answers kFpStepCount.
unsigned ParseFpTutorialStep(const VT51::str& name);
