/*
 * Reads milliseconds straight from the platform and takes the calendar through a replaceable
 * function pointer, falling back to the system's local time while that pointer is null.
 */
#include "core/metrics/metrics_clock.h"

#include <atomic>

#include "ox/platformdata.h"

namespace VT51::oxMetricsClock {
namespace {

std::tm SystemLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::atomic<TCalendarSource> sCalendar{nullptr};

} // namespace

uint32_t Now()
{
    return TPlatformData::GetMsSinceStart();
}

std::tm LocalTime()
{
    // Loaded once, so the pointer tested is the pointer called.
    const TCalendarSource source = sCalendar.load(std::memory_order_relaxed);
    return source ? source() : SystemLocalTime();
}

void SetCalendarSource(TCalendarSource source)
{
    sCalendar.store(source, std::memory_order_relaxed);
}

} // namespace VT51::oxMetricsClock
