// A volume ramp of a playing instance, timed on its own clock: fade-in (0 to 1), fade-out to
// stop, or fade-out to pause.
#pragma once

#include "ox/clock.h"

namespace VT51 {

class TSoundInstanceFade
{
public:
    TSoundInstanceFade(float duration, float startValue, float endValue, bool killAtEnd, bool pauseAtEnd);

    // value receives the factor now; answers true while the fade runs, false (with the end
    // value) once its duration has passed.
    bool Update(float& value);

    float GetEndValue() const { return mEndValue; }
    bool KillsAtEnd() const { return mKillAtEnd; }
    bool PausesAtEnd() const { return mPauseAtEnd; }

private:
    TClockPtr mClock;
    float mDuration;
    float mStartValue;
    float mEndValue;
    bool mKillAtEnd;
    bool mPauseAtEnd;
};

} // namespace VT51
