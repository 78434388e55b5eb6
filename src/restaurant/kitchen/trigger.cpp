#include "restaurant/kitchen/trigger.h"

void TLRTrigger::Interact()
{
    if (mActive)
        mOrdered(GetProductType());
}

void TLRButton::Click()
{
    if (mActive)
        mClicked(this);
}
