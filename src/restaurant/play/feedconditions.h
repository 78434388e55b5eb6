// The restaurant's conditions for feed lines (shell/feedconditions.h):
//     step <name>      the tutorial step of that name is current ("none": no step is)
//     hand <product>   the heroine holds that product in a hand
//     idle             the heroine has no errand left
//     seat S           the seat waits for its payment or its dirty dishes to be taken
//     holds @X product the station X holds that product, done
//     active @X        the order or quality button X takes taps (a guest ordered its dish)
// where S is a named seat ("@seat2", restaurant/play/feedpoints.h) or a point x,y on it.
#pragma once

void RegisterRestaurantFeedConditions();
