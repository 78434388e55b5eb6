// A pausable millisecond stopwatch. Its time base is the platform's monotonic millisecond
// clock (so tests set it through oxSetTimeSource), taken at the first GetGoodClockTime.
#pragma once

#include <cstdint>

namespace VT51 {

class TGoodClock
{
public:
    // Milliseconds since the first call in the process (which answers 0).
    static uint32_t GetGoodClockTime();

    // Starts a clock that is stopped: the first start counts from 0, a later one leaves the
    // time spent stopped out of the reading.
    void Start();
    // Counts again from 0, running.
    void Restart();
    // The frozen reading while stopped, else the time run since the start.
    uint32_t GetTime() const;

private:
    bool mStopped = true;
    bool mStarted = false;
    uint32_t mStartTime = 0;
    uint32_t mOffset = 0;
    uint32_t mFrozenReading = 0;
    uint32_t mStoppedTotal = 0;
};

} // namespace VT51
