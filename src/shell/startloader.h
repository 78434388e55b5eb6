// TVLStartLoader: the black full-screen window shown while the game loads its configuration at
// start, with a filling ring ("ui/surfaces/timer") as its progress picture. Scripts create it
// under the window type "StartLoader" (scripts/start_loader.lua; style keys "progress_pos_x" and
// "progress_pos_y" place the ring). Each frame it runs one loading slice of the resource
// manager, which reports through the script call "SetProgress(%d)"; the window publishes that
// function while it lives. Each frame's slice is shared with the device's first draws of each
// state mix (TRenderer::WarmUpDrawStates), so that no menu frame waits for the driver to build
// its drawing code. Once both are done, the front end's picture lists start building on the
// loader thread (beside the loading slices or the first draws, that would take the processor and
// the device from them), and the next frame hands over, once, in a frame of its own:
// "CreateScenes()", "DecreaseFadeCount();" and "CloseWindow()" run on the window script.
#pragma once

#include <functional>

#include "ox/animatedsprite.h"
#include "ox/window.h"

class TVLStartLoader : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TVLStartLoader, VT51::TWindow)

    static constexpr const char* kTypeName = "StartLoader";
    static constexpr const char* kPicture = "ui/surfaces/timer";
    // The share of each loading slice the device's first draws take while they last (on a
    // software driver they take about 150 ms in all), and the least of a slice worth starting
    // them in.
    static constexpr uint32_t kWarmUpShareMs = 50;
    static constexpr int32_t kLeastWarmUpMs = 10;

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
