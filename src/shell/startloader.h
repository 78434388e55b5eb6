// TVLStartLoader: the black full-screen window shown while the game loads its configuration at
// start, with a filling ring ("ui/surfaces/timer") as its progress picture. Scripts create it
// under the window type "StartLoader" (scripts/start_loader.lua; style keys "progress_pos_x" and
// "progress_pos_y" place the ring). Each frame it runs one loading slice of the resource
// manager, which reports through the script call "SetProgress(%d)"; the window publishes that
// function while it lives. At 100 it hands over once: "CreateScenes()",
// "DecreaseFadeCount();" and "CloseWindow()" run on the window script; in that frame the front
// end's picture lists start building.
#pragma once

#include "ox/animatedsprite.h"
#include "ox/window.h"

class TVLStartLoader : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TVLStartLoader, VT51::TWindow)

    static constexpr const char* kTypeName = "StartLoader";
    static constexpr const char* kPicture = "ui/surfaces/timer";
    // Milliseconds of each loading frame given to the device's first draws of each state mix.
    static constexpr double kWarmUpSliceMs = 30.0;

    TVLStartLoader();
    ~TVLStartLoader() override;

    void Init(VT51::TWindowStyle& style) override;
    void Draw() override;
    void PostDraw() override;
    bool OnTaskAnimate() override;

    // Below 100: the ring shows that share of its frames (below 0 counts as 0). 100 and above:
    // the hand-over, once per window.
    void SetProgress(int percent);

    const VT51::TAnimatedSpritePtr& GetPicture() const { return mPicture; }
    bool HasHandedOver() const { return mHandedOver; }
    bool IsMenuDataCreated() const { return mMenuDataCreated; }

private:
    bool mMenuDataCreated = false;
    bool mMenuPicturesStarted = false;
    bool mHandedOver = false;
    VT51::TAnimatedSpritePtr mPicture;
};
