/*
 * Keeps the logical display mode and hands the window work to TGLView. Both mode setters end in
 * SetHandheldDisplayMode, which alone changes mMode after construction; until it accepts a mode,
 * the invalid one stays. Context bindings are counted per thread, so in nested calls only the
 * outermost release unbinds the view's context.
 */
#include "sdl/sdl_display.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "ox/oxos.h"
#include "sdl/gl_view.h"
#include "sdl/gl_view_controller.h"

namespace VT51 {

TDisplay* TDisplay::mInstance = nullptr;

namespace {

// Nesting count of MakeGLContextCurrent per thread: the main thread and the loader thread
// nest independently.
thread_local int tSetContextCount = 0;

THandheldPlatform::TDisplayMode InvalidHandheldMode()
{
    return THandheldPlatform::TDisplayMode(TPlatform::INVALID_DISPLAY_MODE, THandheldPlatform::TDisplayMode::kScaleNone,
                                           THandheldPlatform::TDisplayMode::kEither);
}

} // namespace

void TDisplay::CreateInstance()
{
    if (!mInstance)
        mInstance = new TSdlDisplay;
}

void TDisplay::DestroyInstance()
{
    TDisplay* display = mInstance;
    // Cleared before the delete, so that code run by the destructor no longer finds a
    // half-destroyed display.
    mInstance = nullptr;
    delete display;
}

void TDisplay::MakeGLContextCurrent()
{
    // Counted even when a context is already current, so each call needs its matching release.
    ++tSetContextCount;
    if (SDL_GL_GetCurrentContext())
        return;
    if (TGLView* view = TGLView::GetInstance())
        view->MakeContextCurrent();
}

void TDisplay::ReleaseCurrentGLContext()
{
    const int before = tSetContextCount;
    if (tSetContextCount > 0)
        --tSetContextCount;
    // With two nested bindings the count goes from 2 to 1 and the context stays; the release from
    // 1 goes on to unbind. A count of 0 goes on too, which lets the destructor unbind without a
    // matching make.
    if (before > 1)
        return;
    TGLView* view = TGLView::GetInstance();
    // A loader thread's own context is not the view's, and so stays bound.
    if (view && SDL_GL_GetCurrentContext() == view->GetContext())
        view->ReleaseContext();
}

TSdlDisplay::TSdlDisplay() : mMode(InvalidHandheldMode()) {}

TSdlDisplay::~TSdlDisplay()
{
    ReleaseCurrentGLContext();
}

TSdlDisplay* TSdlDisplay::GetSdlInstance()
{
    // The cast relies on CreateInstance having made a TSdlDisplay.
    return static_cast<TSdlDisplay*>(mInstance);
}

void TSdlDisplay::GetDeviceDimensions(int& width, int& height)
{
    width = height = 0;
    if (TGLView* view = TGLView::GetInstance())
        view->GetWindowPixelSize(width, height);
}

bool TSdlDisplay::SetDisplayMode(const TPlatform::TDisplayMode& mode)
{
    THandheldPlatform::TDisplayMode handheld = mMode;
    // Overwrites only the base part of the copy, so scale and orientation carry over from the mode
    // in force.
    static_cast<TPlatform::TDisplayMode&>(handheld) = mode;
    return SetHandheldDisplayMode(handheld);
}

bool TSdlDisplay::SetHandheldDisplayMode(const THandheldPlatform::TDisplayMode& mode)
{
    TGLView* view = TGLView::GetInstance();
    if (mode.width == -1 || mode.height == -1 || mode.width <= 0 || mode.height <= 0 || !view)
        return false;
    // The mode's full-screen flag is the window's. A refused switch still fits the logical
    // screen into the window as it is, and answers false, so that nothing records the switch.
    const bool switched = view->SetFullscreen(mode.fullscreen);
    mMode = mode;
    // Records what the window really is, which may differ from the request when the switch was
    // refused.
    mMode.fullscreen = view->IsFullscreen();
    view->ApplyDisplayMode(mMode);
    return switched;
}

void TSdlDisplay::SetWindowTitle(const str& title)
{
    if (TGLView* view = TGLView::GetInstance())
        SDL_SetWindowTitle(view->GetWindow(), title.get_utf8());
}

void TSdlDisplay::PushRenderView(const TRenderView& view)
{
    if (view.mView != TGLView::GetInstance())
        oxWriteDbg("PushRenderView called with view other than GL view.  This is not yet supported.");
    mRenderViews.push_back(view);
}

TRenderView TSdlDisplay::PopRenderView()
{
    if (mRenderViews.empty())
        return TRenderView();
    TRenderView top = mRenderViews.back();
    mRenderViews.pop_back();
    if (top.mView != TGLView::GetInstance())
        oxWriteDbg("PopRenderView somehow found view other than GL view.  This is not yet supported.");
    return top;
}

void TSdlDisplay::Redraw()
{
    if (TGLView* view = TGLView::GetInstance())
        view->DrawView();
}

TOxVectorList<TPlatform::TDisplayMode>* TSdlDisplay::GetDisplayModes() const
{
    // A new, empty list on each call; nothing here keeps the pointer, so the caller has to delete
    // it.
    return new TOxVectorList<TPlatform::TDisplayMode>;
}

void TSdlDisplay::ClearAllInputEvents()
{
    if (TGLViewController* controller = TGLViewController::GetInstance())
        controller->IgnoreTouchesPriorToNow();
}

} // namespace VT51
