// TPSTutorial_Celebrity: the celebrity tutorial: a celebrity guest asks for a photo, then pays with a power-up.
#pragma once

#include "pirateship/play/tutorial.h"

class TPSTutorial_Celebrity : public TPSTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;
};
