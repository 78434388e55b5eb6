#include "minigames/framework/fxstars.h"

TVLMgFxStars::THandle::THandle(TVLMgFxStars* stars) : mStars(stars)
{
    if (stars)
        mAlive = stars->mAlive;
}

TVLMgFxStars* TVLMgFxStars::THandle::get() const
{
    return mAlive.expired() ? nullptr : mStars;
}
