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
    // A display's refresh rate for a run without one (0: none). Read from OX_REFRESH_HZ.
    // A display paces the frames: each waits for the next refresh. The headless video driver
    // has none, so frames come as fast as the machine makes them and a count of frames (an
    // unattended run's feed counts them) means less time on a faster machine. With a rate set,
    // the clock moves ahead wherever a frame came sooner than a refresh after the one before,
    // so the game sees its frames a refresh apart without anything waiting for them.
    void SetRefreshRate(int hz);

private:
    // At most one tick is pending at a time.
    void Arm();
    static void Fire(void* self);
    // Moves the clock ahead so that this frame starts at least a refresh after the last.
    void StartFrameOnARefresh();

    uint32_t mTimeOfLastEventInMs;
    bool mActive = false;
    bool mArmed = false;
    int mFramesRun = 0;
    int mFrameLimit = 0;
    int mRefreshHz = 0;           // 0: frames are not counted as refreshes
    uint32_t mFirstRefreshMs = 0; // on the clock: the frame the refreshes count from
    uint64_t mRefreshes = 0;      // frames since then (0: none yet)
};

} // namespace VT51
