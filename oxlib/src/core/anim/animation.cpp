/*
 * Measures play time as the distance from a start stamp on a 32-bit millisecond clock, with a
 * second stamp standing in for the clock while paused. Seeking and resuming therefore move the
 * start stamp and keep no running total.
 */
#include "ox/animation.h"

#include <algorithm>
#include <cstdint>

namespace VT51 {

bool TAnimation::IsKindOf(TClassId id) const
{
    if (id == ClassId() || TAsset::IsKindOf(id))
        return true;
    TAnimationPtr proxy = GetProxy();
    return proxy && proxy->IsKindOf(id);
}

TAnimationInstance::TAnimationInstance(const TAnimationPtr& animation, const TClockPtr& clock)
    : mAnimation(animation), mClock(clock)
{
    if (!mClock)
    {
        mClock = TClock::Create();
        mClock->Start();
    }
    mStartTime = ClockNow();
}

uint32_t TAnimationInstance::GetTimeMs() const
{
    return (mPaused ? mPauseTime : ClockNow()) - mStartTime;
}

float TAnimationInstance::GetTime() const
{
    return float(GetTimeMs()) / 1000.0f;
}

void TAnimationInstance::SetTime(float seconds)
{
    const uint32_t now = ClockNow();
    const double milliseconds = std::clamp(double(seconds) * 1000.0, 0.0, double(UINT32_MAX));
    // At clock 10000, seeking to 2.5 s puts the start at 7500. A start below zero wraps, and the
    // unsigned subtraction in GetTimeMs still gives 2500.
    mStartTime = now - uint32_t(milliseconds);
    if (mPaused)
        mPauseTime = now;
}

void TAnimationInstance::Pause(bool pause)
{
    const uint32_t now = ClockNow();
    if (pause && !mPaused)
    {
        mPauseTime = now;
        mPaused = true;
    }
    else if (!pause && mPaused)
    {
        // Moves the start by the length of the pause: start 1000, paused at 3000, resumed at 8000
        // gives start 6000, so the time goes on from 2000.
        mStartTime += now - mPauseTime;
        mPauseTime = 0;
        mPaused = false;
    }
}

void TAnimationInstance::Update()
{
    // A clock reset puts "now" before the start time: start again from there.
    const uint32_t now = ClockNow();
    if (int32_t(now) < int32_t(mStartTime))
        mStartTime = now;
}

float TAnimationInstance::GetCurrentAnimTime() const
{
    const uint32_t now = ClockNow();
    if (int32_t(now) < int32_t(mStartTime) || !mAnimation)
        return 0.0f;
    return std::clamp(float(now - mStartTime) / 1000.0f, 0.0f, std::max(mAnimation->GetDuration(), 0.0f));
}

void TAnimationInstance::Reset()
{
    mPauseTime = 0;
    mPaused = false;
    mAnimation.reset();
}

} // namespace VT51
