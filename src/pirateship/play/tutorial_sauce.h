// TPSTutorial_Sauce: the sauce lesson. The first guest is let in and seated; when a table orders
// the dish with sauce the hint shows for 7 seconds.
#pragma once

#include "pirateship/play/tutorial.h"

class TPSTutorial_Sauce : public TPSTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;
};
