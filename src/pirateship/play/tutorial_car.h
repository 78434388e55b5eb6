// TPSTutorial_Car: the car tutorial: a car drives up to the drive-up window.
#pragma once

#include "pirateship/play/tutorial.h"

class TPSTutorial_Car : public TPSTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;
};
