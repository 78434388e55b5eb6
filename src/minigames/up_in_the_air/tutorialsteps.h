// The up-in-the-air tutorial's steps, as "config/minigame_up_in_the_air/tutorial.xml" names them.
#pragma once

#include "ox/str.h"
#include "toolkit/tagtable.h"

enum eUaTutorialStep
{
    kUaIntroIngredients = 0,
    kUaCollectPlate1,
    kUaCollectPlate2,
    kUaCollectComplete,
    kUaCollectTimer,
    kUaFinalTryMore,
    kUaStepCount,
};

template <>
void TTags<eUaTutorialStep>::init(TBasicTagTable<eUaTutorialStep>& table);
template <>
eUaTutorialStep TTags<eUaTutorialStep>::unknown();

// The step-name parser given to TVLMgTutorial: an unknown name answers kUaStepCount.
unsigned ParseUaTutorialStep(const VT51::str& name);
