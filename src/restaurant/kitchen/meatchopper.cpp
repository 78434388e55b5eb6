/*
 * Finishes a run as the station does, then notifies the subscribers.
 */
#include "restaurant/kitchen/meatchopper.h"

void TLRMeatChopper::Complete()
{
    TLRStation::Complete();
    mCompleted();
}
