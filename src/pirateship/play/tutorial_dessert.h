// TPSTutorial_Dessert: the dessert tutorial: a guest finishes the centre dish and then wants the dessert.
#pragma once

#include "pirateship/play/tutorial.h"

class TPSTutorial_Dessert : public TPSTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;
};
