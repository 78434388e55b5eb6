// The two clocks the play metrics read: platform milliseconds (timers, session and play time)
// and the local calendar (the date and time of day in each record). Milliseconds come from the
// platform clock, which tests replace through oxSetTimeSource; the calendar has its own
// replaceable source here, so records can be checked against a fixed date.
#pragma once

#include <cstdint>
#include <ctime>

namespace VT51::oxMetricsClock {

// Platform milliseconds since start.
uint32_t Now();

// The local calendar time now (std::tm as localtime fills it).
std::tm LocalTime();

// Replaces the calendar behind LocalTime; null restores the system's local time.
using TCalendarSource = std::tm (*)();
void SetCalendarSource(TCalendarSource source);

} // namespace VT51::oxMetricsClock
