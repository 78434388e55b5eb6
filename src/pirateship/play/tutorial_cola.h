// TPSTutorial_Cola: the cola tutorial: a guest orders a cola, the player fills two at the station and adds ice.
#pragma once

#include "pirateship/play/tutorial.h"

class TPSTutorial_Cola : public TPSTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;
};
