// A shareable, pausable millisecond clock over the platform's time since start.
//
// Game screens hand one clock to all their animations so that pausing it freezes them together. A new clock is
// paused at 0; its first Start restarts it from 0 (a time set before that is overwritten); Pause and Start then
// alternate freely, the clock continuing from the time it showed while paused. All arithmetic is unsigned
// 32-bit and wraps.
#pragma once

#include <cstdint>
#include <memory>

#include "ox/classid.h"

namespace VT51 {

class TClock : public TOxObject, public std::enable_shared_from_this<TClock>
{
    OX_CLASS(TClock, TOxObject)

    // A new clock, paused, showing 0.
    static std::shared_ptr<TClock> Create();

    ~TClock() override = default;
    TClock(const TClock&) = delete;
    TClock& operator=(const TClock&) = delete;

    virtual void Start();
    virtual void Pause();
    // Back to paused at 0; a later Start continues from 0.
    virtual void Reset();
    // The time shown, in milliseconds.
    virtual uint32_t GetTime() const;
    // Shows t from now on; keeps the paused state.
    virtual void SetTime(uint32_t t);

protected:
    // Clocks always live in a shared pointer (tasks and sprites keep them): build them through Create.
    TClock() = default;

private:
    uint32_t RunningTime() const;

    bool mPaused = true;
    bool mStarted = false;
    uint32_t mPlatformTimeAtSet = 0;
    uint32_t mTimeAtSet = 0;
    uint32_t mFrozenTime = 0;  // shown while paused
    uint32_t mPausedTotal = 0; // platform time spent paused since the last SetTime
};

using TClockPtr = std::shared_ptr<TClock>;

} // namespace VT51
