/*
 * Supplies the millisecond clock: an installed source or the steady clock, plus a lead that moves
 * the reading forward without waiting.
 */
#include "ox/oxos.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace VT51 {

namespace {

std::atomic<TTimeSource> sTimeSource{nullptr};
std::atomic<uint32_t> sLeadMs{0};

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
    const uint32_t lead = sLeadMs.load(std::memory_order_relaxed);
    if (TTimeSource source = sTimeSource.load(std::memory_order_acquire))
        return source() + lead;
    // The sum wraps at 32 bits: 4294967290 with a lead of 10 reads 4.
    return RealMsSinceStart() + lead;
}

void oxSetTimeSource(TTimeSource source)
{
    sTimeSource.store(source, std::memory_order_release);
    // The lead gathered under the previous source must not shift the new one.
    sLeadMs.store(0, std::memory_order_relaxed);
}

void oxMoveClockAhead(uint32_t ms)
{
    sLeadMs.fetch_add(ms, std::memory_order_relaxed);
}

void oxSleep(uint32_t ms)
{
    // Waits in real time, whatever the installed source or lead says.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace VT51
