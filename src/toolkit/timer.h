// TTimer turns the engine's millisecond clock into the per-frame step in seconds that game
// animation advances by: pausable (paused time is never counted) and capped at 0.1 s so that a
// long stall does not make objects jump. TTimeInterval is a countdown whose length is drawn
// between a minimum and a maximum read from XML.
#pragma once

#include <cstdint>

#include "ox/clock.h"

namespace VT51 {
class TiXmlElement;
}

class TTimer
{
public:
    static constexpr float kMaxStep = 0.1f;

    TTimer();
    virtual ~TTimer() = default;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    // Once per frame: the step becomes the clock time since the last update.
    void Update();
    // The last frame's step in seconds; 0 while paused.
    float GetTickTime() const { return mPaused ? 0.0f : mStep; }
    void SetPause(bool paused);
    bool IsPaused() const { return mPaused; }
    const VT51::TClockPtr& GetClock() const { return mClock; }

private:
    VT51::TClockPtr mClock;
    uint32_t mLastTime = 0;
    float mStep = 0.0f;
    bool mPaused = false;
};

struct TTimeInterval
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    float elapsed = 0.0f;
    float length = 0.0f;

    // "val" (when present and not empty) sets both ends, else "min" and "max" (0 when missing).
    // Elapsed time and length stay: callers Reset after loading.
    void load(const VT51::TiXmlElement* element);
    // A new random length between the ends; nothing elapsed.
    void Reset();
    void Advance(float seconds) { elapsed += seconds; }
    bool Elapsed() const { return elapsed >= length; }
    // Elapsed / length, not capped at 1; 1 for a length of 0 or less.
    float GetProgress() const { return length > 0.0f ? elapsed / length : 1.0f; }
};
