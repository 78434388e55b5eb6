// The stacker tutorial's steps, as "config/minigame_stacker/tutorial.xml" names them.
#pragma once

#include "ox/str.h"
#include "toolkit/tagtable.h"

enum eStTutorialStep
{
    kStCollectDiffFood = 0,
    kStCollectDish1,
    kStCollectSameFood,
    kStCollectDish2,
    kStCollectTimer,
    kStCollectBadFood,
    kStFinalTryMore,
    kStStepCount,
};

template <>
void TTags<eStTutorialStep>::init(TBasicTagTable<eStTutorialStep>& table);
template <>
eStTutorialStep TTags<eStTutorialStep>::unknown();

// The step-name parser given to TVLMgTutorial: an unknown name answers kStStepCount.
unsigned ParseStTutorialStep(const VT51::str& name);
