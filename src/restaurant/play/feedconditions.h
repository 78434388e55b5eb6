// The restaurant's conditions for feed lines (shell/feedconditions.h):
//     step <name>      the tutorial step of that name is current ("none": no step is)
//     hand <product>   the heroine holds that product in a hand
//     idle             the heroine has no errand left
//     seat x,y         the seat there waits for its payment or its dirty dishes to be taken
#pragma once

void RegisterRestaurantFeedConditions();
