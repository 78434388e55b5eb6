// TVLMgTimerWarning: a minigame level's low-time warning: once the time left has come down to
// 5 seconds it plays its sound once a second, until the level stops it for good.
#pragma once

#include "ox/str.h"
#include "toolkit/timer.h"

class TVLMgTimerWarning
{
public:
    explicit TVLMgTimerWarning(const VT51::str& sound);

    void Update(float timeLeft, float dt);
    void Stop() { mStopped = true; }
    bool IsStarted() const { return mStarted; }
    bool IsStopped() const { return mStopped; }

private:
    bool mStarted = false;
    bool mStopped = false;
    TTimeInterval mInterval;
    VT51::str mSound;
};
