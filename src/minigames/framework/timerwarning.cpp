/*
 * Keeps an interval timer idle until the time left first reaches the limit, then advances it on
 * each update until it is stopped.
 */
#include "minigames/framework/timerwarning.h"

#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

constexpr float kWarningTime = 5.0f; // seconds left from which the warning runs
constexpr float kPeriod = 1.0f;      // seconds between two sounds

} // namespace

TVLMgTimerWarning::TVLMgTimerWarning(const str& sound) : mSound(sound)
{
    mInterval.minimum = kPeriod;
    mInterval.maximum = kPeriod;
    mInterval.Reset();
}

void TVLMgTimerWarning::Update(float timeLeft, float dt)
{
    if (mStopped)
        return;
    // The start is latched: time won back later does not silence a warning that has begun.
    if (!mStarted)
    {
        if (timeLeft > kWarningTime)
            return;
        mStarted = true;
    }
    mInterval.Advance(dt);
    if (mInterval.Elapsed())
    {
        fx::PlaySound(mSound);
        mInterval.Reset();
    }
}
