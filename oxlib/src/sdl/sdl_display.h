// The display of this platform: one window whose drawing view shows the logical screen of the
// handheld display mode inside the window, fitted uniformly whatever scaling the mode names
// (TGLView::ComputeViewRect), and full screen on the window's display while the mode's
// full-screen flag is set.
#pragma once

#include <deque>

#include "ox/display.h"
#include "ox/handheld.h"

namespace VT51 {

class TSdlDisplay : public TDisplay
{
public:
    TSdlDisplay();
    ~TSdlDisplay() override;

    bool SetDisplayMode(const TPlatform::TDisplayMode& mode) override;
    TPlatform::TDisplayMode GetDisplayMode() const override { return mMode; }
    bool IsWindowedOK() const override { return false; }
    void SetWindowTitle(const str& title) override;
    void BringDisplayToFront() override {}
    void SetCursor(const std::shared_ptr<TTexture>&, const TPoint&) override {}
    void ShowMouseCursor(bool) override {}
    bool IsShowingMouseCursor() const override { return false; }
    void SetMousePosition(const TPoint&) override {}
    void PushRenderView(const TRenderView& view) override;
    TRenderView PopRenderView() override;
    void Redraw() override;
    TOxVectorList<TPlatform::TDisplayMode>* GetDisplayModes() const override;
    void ClearAllInputEvents() override;

    THandheldPlatform::TDisplayMode GetHandheldDisplayMode() const { return mMode; }
    // Maps the drawing view onto the window for the mode and switches the window to or from
    // full screen; false (nothing changed) for an invalid mode or without a drawing view, and
    // false when the window system refuses the switch (the mode applied, its full-screen flag
    // the window's).
    bool SetHandheldDisplayMode(const THandheldPlatform::TDisplayMode& mode);
    void ForceSendMouseAndKeyEventsToVantor() {}

    static TSdlDisplay* GetSdlInstance();
    // 1: the window shows logical pixels; scaling is the view's transform.
    static float GetDeviceScale() { return 1.0f; }
    // The window's drawable size in pixels (the "screen" the logical display is mapped onto).
    static void GetDeviceDimensions(int& width, int& height);

private:
    std::deque<TRenderView> mRenderViews;
    THandheldPlatform::TDisplayMode mMode;
};

} // namespace VT51
