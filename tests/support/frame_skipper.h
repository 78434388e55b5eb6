// Whole-game runs play thousands of frames and look at a few, and the software GL driver's pixel
// work was most of their CPU time. While a skipper is installed, the frames nobody will look at
// are not filled: every line of the program runs (updates, draw passes, render targets, the
// loader thread) and every draw call and clear reaches the driver, which reads its vertices and
// checks its arguments as ever, but the calls that land in the window's frame on the installing
// thread do so with the scissor box shrunk to one pixel.
//
// A layer over the GL function table like the call counter's: install it after the GL context
// exists, and remove it (destroy it) in the reverse order of other layers.
#pragma once

namespace VT51::Testing {

class TFrameSkipper
{
public:
    TFrameSkipper();
    ~TFrameSkipper();
    TFrameSkipper(const TFrameSkipper&) = delete;
    TFrameSkipper& operator=(const TFrameSkipper&) = delete;

    // Called as a draw pass starts, with the framebuffer that holds the window's frame (0 is the
    // window's own) and whether nobody will look at this frame: decides whether the pass's pixels
    // there are filled.
    void BeginPass(unsigned frameTarget, bool unseen);
    // Whether draws into the window's frame went unfilled since the latest pass started.
    bool FrameDropped() const;

private:
    bool mInstalled = false;
};

} // namespace VT51::Testing
