/*
 * Blends linearly from a start to an end value by the time since construction; the caller polls it
 * for the current factor.
 */
#include "openal/sound_instance_fade.h"

namespace VT51 {

TSoundInstanceFade::TSoundInstanceFade(float duration, float startValue, float endValue, bool killAtEnd,
                                       bool pauseAtEnd)
    : mClock(TClock::Create()), mDuration(duration), mStartValue(startValue), mEndValue(endValue),
      mKillAtEnd(killAtEnd), mPauseAtEnd(pauseAtEnd)
{
    mClock->Start();
}

bool TSoundInstanceFade::Update(float& value)
{
    float t = float(mClock->GetTime()) / 1000.0f;
    if (mDuration < t)
    {
        value = mEndValue;
        return false;
    }
    // At 0.5 s of a 2 s fade from 1 to 0, share is 0.25 and value 0.75.
    float share = t / mDuration;
    value = share * mEndValue + (1.0f - share) * mStartValue;
    return true;
}

} // namespace VT51
