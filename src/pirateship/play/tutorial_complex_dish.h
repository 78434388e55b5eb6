// TPSTutorial_ComplexDish: the two-station dish lesson. The heroine takes rice and meat from the
// left and right raw supplies, puts each on its main station, answers each station's request and
// takes both cooked parts, one supply or station unlocked at a time. The stations never over-cook
// (and, once loaded, never time out) while it runs.
#pragma once

#include "pirateship/play/tutorial.h"

class TPSTutorial_ComplexDish : public TPSTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;
};
