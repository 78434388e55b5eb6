// Whole-game runs play thousands of frames and look at a few, and the software GL driver's pixel
// work was two thirds of their CPU time. While a skipper is installed, the driver rasterises the
// frames a test may look at and one draw pass in kRasterEvery of the others: the rest run every
// line of the program (updates, draw passes and their draw calls, render targets, the loader
// thread), but the draw calls and clears that would land in the window's frame on the
// installing thread are dropped before the driver sees them.
//
// A layer over the GL function table like the call counter's: install it after the GL context
// exists, and remove it (destroy it) in the reverse order of other layers.
#pragma once

namespace VT51::Testing {

class TFrameSkipper
{
public:
    static constexpr int kRasterEvery = 4;

    TFrameSkipper();
    ~TFrameSkipper();
    TFrameSkipper(const TFrameSkipper&) = delete;
    TFrameSkipper& operator=(const TFrameSkipper&) = delete;

    // Called as a draw pass starts, with the framebuffer that holds the window's frame (0 is the
    // window's own) and whether nobody will look at this frame: decides whether the pass's pixels
    // there are rasterised.
    void BeginPass(unsigned frameTarget, bool unseen);
    // Whether draws into the window's frame were dropped since the latest pass started.
    bool FrameDropped() const;

private:
    bool mInstalled = false;
};

}  // namespace VT51::Testing
