// TPSTutorial_DayDish: the dish-of-the-day lesson. One guest is let in; when a table orders the
// dish of the day its counter opens, and the lesson ends once the heroine carries a portion.
#pragma once

#include "pirateship/play/tutorial.h"

class TPSTutorial_DayDish : public TPSTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;
};
