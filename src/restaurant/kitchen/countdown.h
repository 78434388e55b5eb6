// Refill and rest gauges of the kitchen count a time down to 0: the part of the gauge shown is
// the part of the time already gone.
#pragma once

namespace kitchen {

// 1 - left / total: 0 just after a restart, 1 once the time has run out. A total of 0 (or a bad,
// negative one) has nothing to wait for: the gauge is whole. Past the end (left below 0) the
// answer exceeds 1, which the gauge shows whole.
inline float CountdownFill(float left, float total)
{
    return total > 0.0f ? 1.0f - left / total : 1.0f;
}

} // namespace kitchen
