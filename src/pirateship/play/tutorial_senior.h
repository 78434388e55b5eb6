// TPSTutorial_Senior: the elderly guest's lesson. The first party of the line is held and
// protected while three timed hints explain it; the level clock keeps running throughout.
#pragma once

#include "pirateship/play/tutorial.h"

class TPSTutorial_Senior : public TPSTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;
};
