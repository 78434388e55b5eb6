// TDisplay: the display singleton: display mode, cursor, render views, redraw and input
// clearing, plus the per-thread binding of the drawing view's context. On this platform the
// display is one window whose drawing view shows a logical screen (the display mode's size)
// scaled into the window.
#pragma once

#include "ox/oxlist.h"
#include "ox/platform.h"
#include "ox/str.h"

namespace VT51 {

class TGLView;
class TTexture;

// One entry of the render-view stack.
struct TRenderView
{
    TGLView* mView = nullptr;
};

class TDisplay
{
public:
    virtual ~TDisplay() = default;

    virtual bool SetDisplayMode(const TPlatform::TDisplayMode& mode) = 0;
    virtual TPlatform::TDisplayMode GetDisplayMode() const = 0;
    virtual bool IsWindowedOK() const = 0;
    virtual void SetWindowTitle(const str& title) = 0;
    virtual void BringDisplayToFront() = 0;
    virtual void SetCursor(const std::shared_ptr<TTexture>& texture, const TPoint& hotSpot) = 0;
    virtual void ShowMouseCursor(bool show) = 0;
    virtual bool IsShowingMouseCursor() const = 0;
    virtual void SetMousePosition(const TPoint& point) = 0;
    virtual void PushRenderView(const TRenderView& view) = 0;
    virtual TRenderView PopRenderView() = 0;
    // Makes the drawing view draw and present a frame.
    virtual void Redraw() = 0;
    // A new list owned by the caller.
    virtual TOxVectorList<TPlatform::TDisplayMode>* GetDisplayModes() const = 0;
    virtual void ClearAllInputEvents() {}
    virtual bool IsRadeonX1600() const { return false; }
    virtual bool IsIntelGma950() const { return false; }
    virtual bool IsNVidia7300() const { return false; }

    // The platform's display becomes the instance (application launch).
    static void CreateInstance();
    static TDisplay* GetInstance() { return mInstance; }
    // Deletes the instance if any; safe to call twice.
    static void DestroyInstance();

    // Binds the drawing view's context to the calling thread unless the thread already has a
    // context; counted per thread, so balanced pairs nest.
    static void MakeGLContextCurrent();
    // Undoes one MakeGLContextCurrent; the last one unbinds the drawing view's context (a
    // thread's own context stays bound).
    static void ReleaseCurrentGLContext();

protected:
    static TDisplay* mInstance;
};

} // namespace VT51
