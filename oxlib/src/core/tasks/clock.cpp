/*
 * Derives a millisecond reading from the platform timer, leaving out paused spans; while paused,
 * the reading is a stored value.
 */
#include "ox/clock.h"

#include "ox/oxos.h"

namespace VT51 {

std::shared_ptr<TClock> TClock::Create()
{
    return std::shared_ptr<TClock>(new TClock());
}

uint32_t TClock::RunningTime() const
{
    return mTimeAtSet + (oxGetMsSinceStart() - mPlatformTimeAtSet) - mPausedTotal;
}

uint32_t TClock::GetTime() const
{
    return mPaused ? mFrozenTime : RunningTime();
}

void TClock::SetTime(uint32_t t)
{
    mTimeAtSet = t;
    mFrozenTime = t;
    mPausedTotal = 0;
    mPlatformTimeAtSet = oxGetMsSinceStart();
}

void TClock::Pause()
{
    if (mPaused)
        return;
    // Read before mPaused is set, since GetTime would then return the previous frozen value.
    mFrozenTime = GetTime();
    mPaused = true;
}

void TClock::Start()
{
    if (!mPaused)
        return;
    mPaused = false;
    if (!mStarted)
    {
        // The first start counts from zero, dropping any time set before it.
        mStarted = true;
        SetTime(0);
        return;
    }
    // The platform time that passed while paused is not clock time.
    mPausedTotal += RunningTime() - mFrozenTime;
}

void TClock::Reset()
{
    SetTime(0);
    mPaused = true;
}

} // namespace VT51
