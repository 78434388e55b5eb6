// TAppController: the frame pump. A self-re-arming delayed call on the application's run loop:
// each tick either advances the staged initialisation or, once it is complete and the
// application is active, runs one frame through the platform data.
#pragma once

#include <cstdint>

namespace VT51 {

class TAppController
{
public:
    // Records the time now and arms the first tick.
    TAppController();
    ~TAppController();
    TAppController(const TAppController&) = delete;
    TAppController& operator=(const TAppController&) = delete;

    // While active the pump re-arms itself after each frame; true arms it now.
    void SetActive(bool active);
    bool IsActive() const { return mActive; }
    // The tick (the delayed call's target).
    void FrameTimerFired();
    uint32_t GetTimeOfLastEvent() const { return mTimeOfLastEventInMs; }
    int GetFramesRun() const { return mFramesRun; }

    // Ends the program after this many frames (0: never). Read from OX_EXIT_AFTER_FRAMES.
    void SetFrameLimit(int frames) { mFrameLimit = frames; }

private:
    // At most one tick is pending at a time.
    void Arm();
    static void Fire(void* self);

    uint32_t mTimeOfLastEventInMs;
    bool mActive = false;
    bool mArmed = false;
    int mFramesRun = 0;
    int mFrameLimit = 0;
};

} // namespace VT51
