// TPSTutorial_Celebrity: the celebrity tutorial: a celebrity guest asks for a photo, then pays with a power-up.
#pragma once

#include "pirateship/play/tutorial_feature.h"

class TPSTutorial_Celebrity : public TPSFeatureTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;
};
