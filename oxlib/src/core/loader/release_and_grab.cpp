/*
 * For one scope, gives up all the levels the calling thread holds of a lock, then takes as many
 * back, possibly none.
 */
#include "ox/loader.h"

namespace VT51 {

TReleaseAndGrabMutex::TReleaseAndGrabMutex(TMutex& mutex)
    : mMutex(mutex), mLevels(mutex.IsLockedByCallingThread() ? mutex.GetLockDepth() : 0)
{
    for (int32_t level = 0; level < mLevels; ++level)
        mMutex.Unlock();
}

TReleaseAndGrabMutex::~TReleaseAndGrabMutex()
{
    for (int32_t level = 0; level < mLevels; ++level)
        mMutex.Lock(-1);
}

} // namespace VT51
