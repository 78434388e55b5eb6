// One run of a program in the test process, from launch to termination: the application shell
// with whatever game hooks the test executable links, driven frame by frame on real time (the
// loader thread's start-up delay runs on the platform clock), with clicks at logical points as
// the window system delivers them and read-back of the drawn frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VT51 {
class TAppDelegate;
class TApplication;
}

namespace VT51::Testing {

class TAppSession
{
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr int kFrameMs = 16;

    // Launches the program "vellop" through the linked hooks.
    TAppSession();
    // Terminates a program still running.
    ~TAppSession();
    TAppSession(const TAppSession&) = delete;
    TAppSession& operator=(const TAppSession&) = delete;

    // False when the program did not start or there is no OpenGL ES 1.1 context.
    bool Launched() const { return mLaunched; }
    TApplication& Application() { return *mApplication; }

    void Frames(int count);
    // Frames until the condition holds (at most the limit); answers whether it did.
    template <class TCondition>
    bool FramesUntil(TCondition condition, int limit = 900)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    // Mouse down and up at the window position that shows the logical point, a frame each; the
    // button is an SDL button number (1 left, 3 right).
    void Click(int x, int y, int button = 1);
    // The window's close box.
    void Close();

    // The last frame as drawn (logical size, RGBA), top row first.
    std::vector<uint8_t> ReadFrame();
    // The same, also saved as a picture under the name in the test output folder.
    std::vector<uint8_t> SaveFrame(const std::string& name);
    // 0xRRGGBB of a pixel of a frame.
    static uint32_t Rgb(const std::vector<uint8_t>& pixels, int x, int y);

private:
    std::unique_ptr<TAppDelegate> mDelegate;
    std::unique_ptr<TApplication> mApplication;
    bool mLaunched = false;
};

}  // namespace VT51::Testing
