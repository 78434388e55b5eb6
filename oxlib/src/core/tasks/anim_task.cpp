#include <utility>

#include "ox/oxos.h"
#include "ox/task.h"

namespace VT51 {
namespace {

// Beyond this lateness a task drops its missed runs instead of catching up.
constexpr int32_t kResyncLatenessMs = 1000;

// Signed distance from b to a on the wrapping 32-bit millisecond scale.
int32_t Ahead(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(a - b);
}

} // namespace

TAnimTask::TAnimTask(std::shared_ptr<TClock> clock) : mClock(std::move(clock))
{
    mDueTime = GetTime();
}

TAnimTask::~TAnimTask() = default;

uint32_t TAnimTask::GetTime() const
{
    return mClock ? mClock->GetTime() : oxGetMsSinceStart();
}

bool TAnimTask::Ready(ETaskContext context)
{
    if (context == kDraw)
        return mDrawPass;
    return !mPaused && Ahead(GetTime(), mDueTime) >= 0;
}

bool TAnimTask::DoTask()
{
    const uint32_t now = GetTime();
    if (Ahead(now, mDueTime) > kResyncLatenessMs)
        mDueTime = now;
    do
    {
        mDueTime = mFromNow ? now + mDelay : mDueTime + mDelay;
        if (!Animate())
            return false;
        // A zero delay would never catch up, and Animate may have paused or rescheduled the task.
    } while (mCatchUp && mDelay > 0 && !mPaused && Ahead(now, mDueTime) > 0);
    return true;
}

void TAnimTask::SetDelay(uint32_t delayMs, ERepeatType type)
{
    mDelay = delayMs;
    mFromNow = false;
    mCatchUp = false;
    switch (type)
    {
    case kRepeatFromNow:
        mFromNow = true;
        mDueTime = GetTime() + delayMs;
        mPaused = false;
        return;
    case kRepeatEveryPass: mDelay = 0; break;
    case kRepeatCatchUp: mCatchUp = true; break;
    case kRepeatFixedRate: break;
    default: oxWriteDbg("Warning: TAnimTask::SetDelay with an unknown repeat type; using a fixed rate."); break;
    }
    // The first run is a delay after the previous due time, or after now for a paused task.
    mDueTime = mPaused ? GetTime() + delayMs : mDueTime + delayMs;
    mPaused = false;
}

void TAnimTask::Pause()
{
    mPaused = true;
    mDrawPass = false;
}

int32_t TAnimTask::GetTimeUntilReady() const
{
    return mPaused ? -1 : Ahead(mDueTime, GetTime());
}

void TAnimTask::SetClock(std::shared_ptr<TClock> clock)
{
    const int32_t remaining = GetTimeUntilReady();
    mClock = std::move(clock);
    if (!mPaused)
        mDueTime = GetTime() + static_cast<uint32_t>(remaining);
}

} // namespace VT51
