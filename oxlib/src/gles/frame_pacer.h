// TFramePacer: keeps the frames handed to the device and not yet drawn to a few. Without a
// display that waits at its buffer swap (swap interval 0, an offscreen surface), a driver that
// queues work (a software one among them) takes frame after frame while it is still drawing
// earlier ones: each queued frame holds its own fresh memory (about a megabyte for a screen of
// sprites, growing without end), and the page faults of that memory cost the drawing thread
// more than the drawing. A fence marks the end of each frame sent; once more than kFramesAhead
// frames are on their way, the pacer waits for the oldest to be drawn. The device keeps a frame
// queued behind the one it draws, so it never runs dry.
#pragma once

#include <array>
#include <cstdint>

namespace VT51 {

// A fence in the device's command stream, with the display it was made on: it is waited for
// and released there, whichever display is current by then. Empty: no fence was made.
struct TDeviceFence
{
    void* sync = nullptr;
    void* display = nullptr;
    explicit operator bool() const { return sync != nullptr; }
};

// How a wait for a fence ended; error is the device's own code for a failed wait.
struct TFenceWait
{
    enum EOutcome
    {
        kPassed,
        kTimedOut,
        kFailed
    };
    EOutcome outcome = kPassed;
    uint32_t error = 0;
};

// The device's fences: a mark in its command stream, and a wait until it is passed.
class TDeviceFences
{
public:
    virtual ~TDeviceFences() = default;
    // A fence after the commands sent so far; empty when the device makes none (no context is
    // current, or the device has no fences).
    virtual TDeviceFence Insert() = 0;
    // Waits until the device has passed the fence, the time is up, or the wait fails.
    virtual TFenceWait Wait(const TDeviceFence& fence, uint64_t timeoutNs) = 0;
    virtual void Release(const TDeviceFence& fence) = 0;
};

// The fences of the current EGL display (EGL_KHR_fence_sync); none without that extension.
TDeviceFences& EglFences();

class TFramePacer
{
public:
    // Frames sent to the device that may still be waiting to be drawn.
    static constexpr uint32_t kFramesAhead = 2;
    // A frame that takes longer than this to draw is no longer waited for (a device that hangs
    // must not stop the game).
    static constexpr uint64_t kWaitLimitNs = 1'000'000'000;

    explicit TFramePacer(TDeviceFences& fences) : mFences(fences) {}
    ~TFramePacer() { Drop(); }
    TFramePacer(const TFramePacer&) = delete;
    TFramePacer& operator=(const TFramePacer&) = delete;

    // Called once a frame's commands went to the device (after a flush).
    void FrameSent();
    // Forgets the frames on their way, releasing their fences (the context is going away).
    void Drop();
    // Frames sent whose drawing has not been waited for.
    uint32_t GetFramesAhead() const { return mCount; }
    // Frames whose drawing was waited for (tests count them).
    uint64_t GetWaits() const { return mWaits; }

private:
    TDeviceFences& mFences;
    // The fences of the frames on their way, oldest at mFirst.
    std::array<TDeviceFence, kFramesAhead + 1> mRing{};
    uint32_t mFirst = 0;
    uint32_t mCount = 0;
    uint64_t mWaits = 0;
    // Set once the missing fences were told in a debug line.
    bool mToldUnpaced = false;
};

} // namespace VT51
