/*
 * A counting semaphore that starts at zero: the first Acquire waits for a Release.
 */
#include "ox/thread.h"

namespace VT51 {

TOxSemaphore::TOxSemaphore() : mSemaphore(0) {}

TOxSemaphore::~TOxSemaphore() = default;

void TOxSemaphore::Acquire()
{
    mSemaphore.acquire();
}

void TOxSemaphore::Release()
{
    mSemaphore.release();
}

} // namespace VT51
