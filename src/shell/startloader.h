// TVLStartLoader: the black full-screen window shown while the game loads its configuration at
// start, with a filling ring ("ui/surfaces/timer") as its progress picture. Scripts create it
// under the window type "StartLoader" (scripts/start_loader.lua; style keys "progress_pos_x" and
// "progress_pos_y" place the ring). Each frame it runs one loading slice of the resource
// manager, which reports through the script call "SetProgress(%d)"; the window publishes that
// function while it lives. Once the configuration is loaded the front end's picture lists start
// building, and the rest of each frame's slice draws the device's first draws of each state mix
// (TRenderer::WarmUpDrawStates), so that no menu frame waits for the driver to build its drawing
// code; when both are done it hands over once, in a frame of its own: "CreateScenes()",
// "DecreaseFadeCount();" and "CloseWindow()" run on the window script.
#pragma once

#include <functional>

#include "ox/animatedsprite.h"
#include "ox/window.h"

class TVLStartLoader : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TVLStartLoader, VT51::TWindow)

    static constexpr const char* kTypeName = "StartLoader";
    static constexpr const char* kPicture = "ui/surfaces/timer";
    // The least of a slice worth starting the device's first draws in: the first draw with a new
    // pixel format builds for up to about 35 ms on a software driver.
    static constexpr int32_t kLeastWarmUpMs = 40;

    TVLStartLoader();
    ~TVLStartLoader() override;

    void Init(VT51::TWindowStyle& style) override;
    void Draw() override;
    void PostDraw() override;
    bool OnTaskAnimate() override;

    // Below 100: the ring shows that share of its frames (below 0 counts as 0). 100 and above:
    // the configuration is loaded; the hand-over follows, once per window.
    void SetProgress(int percent);

    // The device's first draws (TRenderer::WarmUpDrawStates): works for about the milliseconds
    // given, true once done. Replaceable for tests; without a renderer there is nothing to do.
    using TWarmUp = std::function<bool(double budgetMs)>;
    void SetWarmUp(TWarmUp warmUp) { mWarmUp = std::move(warmUp); }

    const VT51::TAnimatedSpritePtr& GetPicture() const { return mPicture; }
    bool HasHandedOver() const { return mHandedOver; }
    bool IsMenuDataCreated() const { return mMenuDataCreated; }

private:
    void WarmUp(uint32_t sliceEnd);
    void HandOver();

    bool mMenuDataCreated = false;
    bool mMenuPicturesStarted = false;
    bool mConfigLoaded = false;
    bool mWarmedUp = false;
    bool mHandedOver = false;
    VT51::TAnimatedSpritePtr mPicture;
    TWarmUp mWarmUp;
};
