// One run of a program in the test process, from launch to termination: the application shell
// with whatever game hooks the test executable links, driven frame by frame on real time (the
// loader thread's start-up delay runs on the platform clock), with clicks at logical points as
// the window system delivers them and read-back of the drawn frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VT51 {
class TAppDelegate;
class TApplication;
} // namespace VT51

namespace VT51::Testing {

class TFrameSkipper;

class TAppSession
{
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr int kFrameMs = 16;
    // How long a quick click holds the button.
    static constexpr uint32_t kClickHoldMs = 50;

    // Launches the program "vellop" through the linked hooks.
    TAppSession();
    // Terminates a program still running.
    ~TAppSession();
    TAppSession(const TAppSession&) = delete;
    TAppSession& operator=(const TAppSession&) = delete;

    // False when the program did not start or there is no OpenGL ES 1.1 context.
    bool Launched() const { return mLaunched; }
    TApplication& Application() { return *mApplication; }

    // Which frames a test may read back. While a rule is in force, the frames it does not ask
    // for are left unfilled (frame_skipper.h); without a rule every frame is filled. A
    // loop of frames that knows which of its frames may be looked at makes one (a count of
    // frames: its last; a feed: the frames its player may take a picture on or end; a wait until
    // a condition holds: none), and the outermost rule holds: a loop inside another keeps the
    // outer loop's. A frame left unfilled is never read back: a read after it plays one more
    // frame (SetFrameStep), filled, and reads that one.
    class TLookRule
    {
    public:
        // `willLook` is asked as each frame's draw pass starts (after its update); an empty one
        // makes no rule.
        TLookRule(TAppSession& session, std::function<bool()> willLook);
        // The rule of a count of frames, `frame` counting them: its last.
        TLookRule(TAppSession& session, const int& frame, int count)
            : TLookRule(session, [&frame, count] { return frame == count - 1; })
        {
        }
        // The rule of a loop that looks at none of its frames.
        struct TNoFrame
        {
        };
        TLookRule(TAppSession& session, TNoFrame) : TLookRule(session, [] { return false; }) {}
        // The rule that draws every frame, for a test that reads the very frame a wait ends on
        // (the first of a fade), which a read after an unfilled frame would miss.
        struct TEveryFrame
        {
        };
        TLookRule(TAppSession& session, TEveryFrame) : TLookRule(session, [] { return true; }) {}
        ~TLookRule();
        TLookRule(const TLookRule&) = delete;
        TLookRule& operator=(const TLookRule&) = delete;

    private:
        TAppSession& mSession;
        bool mInForce = false;
    };
    // Whether the frame being drawn may go unfilled.
    bool MayDropFrame() const { return mLookRule && !mLookRule(); }

    // Frames; the last one is filled for the test to look at.
    void Frames(int count);
    // How one more frame is played for a read after an unfilled frame, on the clock of
    // whoever drives the session; Frames(1) unless set.
    void SetFrameStep(std::function<void()> step) { mFrameStep = std::move(step); }

    // Frames until the condition holds (at most the limit); answers whether it did. A condition
    // may act (a tap), so it is asked only where the loop asks it, never ahead of a frame: the
    // loop looks at none of its frames.
    template <class TCondition>
    bool FramesUntil(TCondition condition, int limit = 900)
    {
        TLookRule unseen(*this, TLookRule::TNoFrame{});
        for (int i = 0; i < limit; ++i)
        {
            if (condition())
                return true;
            Frames(1);
        }
        return condition();
    }

    // Mouse down and up at the window position that shows the logical point, a frame each; the
    // button is an SDL button number (1 left, 3 right). The events carry the times a player makes
    // them (the press now, the release a quick hold later), however long the frames between their
    // reading take.
    void Click(int x, int y, int button = 1);
    // Two left clicks there, their presses made that far apart, each press and release read on a
    // frame of its own.
    void DoubleClick(int x, int y, uint32_t pressesApartMs);
    // The wait before each frame: a longer one makes the frames of a busy machine.
    void SetFrameMs(int frameMs) { mFrameMs = frameMs; }
    // The window's close box (the close request of its window manager).
    void Close();

    // The last frame as drawn (logical size, RGBA), top row first; after an unfilled frame,
    // the frame after it.
    std::vector<uint8_t> ReadFrame();
    // The same, also saved as a picture under the name in the test output folder.
    std::vector<uint8_t> SaveFrame(const std::string& name);
    // 0xRRGGBB of a pixel of a frame.
    static uint32_t Rgb(const std::vector<uint8_t>& pixels, int x, int y);

private:
    std::unique_ptr<TAppDelegate> mDelegate;
    std::unique_ptr<TApplication> mApplication;
    // Frames nobody reads back are not filled (see frame_skipper.h).
    std::unique_ptr<TFrameSkipper> mSkipper;
    std::function<bool()> mLookRule;
    std::function<void()> mFrameStep;
    int mFrameMs = kFrameMs;
    bool mLaunched = false;

    // A click whose press was made at `madeAt` (SDL's ticks).
    void ClickMadeAt(int x, int y, int button, uint32_t madeAt);
};

} // namespace VT51::Testing
