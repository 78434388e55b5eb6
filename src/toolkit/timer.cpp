/*
 * Measures frame steps as differences between clock readings and draws random lengths for
 * intervals. The timer's clock starts at 0 to match its initial last time, so the first update
 * counts from construction.
 */
#include "toolkit/timer.h"

#include "ox/xml.h"
#include "toolkit/gamerandom.h"

using namespace VT51;

TTimer::TTimer() : mClock(TClock::Create())
{
    mClock->SetTime(0);
    mClock->Start();
}

void TTimer::Update()
{
    const uint32_t now = mClock->GetTime();
    if (!mPaused)
        mStep = float(now - mLastTime) / 1000.0f;
    // Taken while paused too, so that the first step after a pause does not include it.
    mLastTime = now;
    // A gap of 16 ms gives 0.016 s, while one of 250 ms is cut from 0.25 to 0.1.
    if (mStep > kMaxStep)
        mStep = kMaxStep;
}

void TTimer::SetPause(bool paused)
{
    mPaused = paused;
    if (paused)
        mClock->Pause();
    else
        mClock->Start();
}

namespace {

float NumberAttribute(const TiXmlElement* element, const char* name)
{
    double value = 0.0;
    return element->Attribute(name, &value) ? float(value) : 0.0f;
}

} // namespace

void TTimeInterval::load(const TiXmlElement* element)
{
    if (!element)
        return;
    const char* single = element->Attribute("val");
    if (single && *single)
    {
        // Equal ends leave no spread, and "min" and "max" are then not read.
        minimum = maximum = NumberAttribute(element, "val");
        return;
    }
    minimum = NumberAttribute(element, "min");
    maximum = NumberAttribute(element, "max");
}

void TTimeInterval::Reset()
{
    length = TGameRandom::RandFloatRange(minimum, maximum);
    elapsed = 0.0f;
}
