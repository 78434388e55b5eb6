/*
 * Derives readings from differences of unsigned millisecond times; Restart resets the state and
 * lets Start run the clock.
 */
#include "core/online/good_clock.h"

#include "ox/oxos.h"

namespace VT51 {

uint32_t TGoodClock::GetGoodClockTime()
{
    static const uint32_t sBase = oxGetMsSinceStart();
    return oxGetMsSinceStart() - sBase;
}

void TGoodClock::Start()
{
    if (!mStopped)
        return;
    mStopped = false;
    const uint32_t now = GetGoodClockTime();
    if (mStarted)
    {
        // Makes GetTime go on from mFrozenReading: start 100, frozen 50 and now 400 give 250, and
        // 400 - 100 - 250 = 50.
        mStoppedTotal = now + mOffset - mStartTime - mFrozenReading;
        return;
    }
    mStarted = true;
    mOffset = 0;
    mFrozenReading = 0;
    mStoppedTotal = 0;
    mStartTime = now;
}

void TGoodClock::Restart()
{
    mOffset = 0;
    mFrozenReading = 0;
    mStoppedTotal = 0;
    // Start ignores a clock that is not stopped.
    mStopped = true;
    mStartTime = GetGoodClockTime();
    Start();
}

uint32_t TGoodClock::GetTime() const
{
    if (mStopped)
        return mFrozenReading;
    return GetGoodClockTime() - mStartTime + mOffset - mStoppedTotal;
}

} // namespace VT51
