#include "ox/oxos.h"

#include <atomic>

namespace VT51 {

namespace {

// Ids handed out so far; threads start concurrently, so the counter is atomic.
std::atomic<int> sIdsHandedOut{0};
thread_local int sThreadId = 0;
thread_local bool sHasId = false;

} // namespace

void oxSetThreadId()
{
    // A thread keeps the id it was given: a second start-up on the main thread must not take it
    // off 0, which the engine reads as "the main thread".
    if (sHasId)
        return;
    sThreadId = sIdsHandedOut.fetch_add(1, std::memory_order_relaxed);
    sHasId = true;
}

int oxThreadId()
{
    return sThreadId;
}

} // namespace VT51
