#include "ox/oxos.h"

#include <atomic>

namespace VT51 {

namespace {

// Ids handed out so far; threads start concurrently, so the counter is atomic.
std::atomic<int> sIdsHandedOut{0};
thread_local int sThreadId = 0;

} // namespace

void oxSetThreadId()
{
    sThreadId = sIdsHandedOut.fetch_add(1, std::memory_order_relaxed);
}

int oxThreadId()
{
    return sThreadId;
}

} // namespace VT51
