#include "ox/oxos.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace VT51 {

namespace {

std::atomic<TTimeSource> sTimeSource{nullptr};

uint32_t RealMsSinceStart()
{
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point sBase = Clock::now(); // fixed by the first call
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sBase);
    return static_cast<uint32_t>(static_cast<uint64_t>(elapsed.count())); // wraps after 2^32 ms
}

} // namespace

uint32_t oxGetMsSinceStart()
{
    if (TTimeSource source = sTimeSource.load(std::memory_order_acquire))
        return source();
    return RealMsSinceStart();
}

void oxSetTimeSource(TTimeSource source)
{
    sTimeSource.store(source, std::memory_order_release);
}

void oxSleep(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace VT51
