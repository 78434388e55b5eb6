// TGLView: the drawing view. It owns the window, the main OpenGL ES 1.1 context and the frame
// buffer the engine draws into. When the window shows the view's logical size (its bounds)
// pixel for pixel, frames are drawn straight into the window and presenting is a swap.
// Otherwise they are drawn into a framebuffer object of the logical size, whose colour texture
// is presented scaled into the window by a second context that shares objects with the main
// one (so presenting never disturbs the main context's GL state); that context is made the
// first time a frame is presented scaled. It also holds the hidden keyboard field and the share
// group the loader thread's context joins.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <mutex>

#include "ox/handheld.h"
#include "ox/renderer.h"
#include "ox/str.h"

namespace VT51 {

// The state of the hidden text field that stands for the on-screen keyboard.
struct TKeyboardField
{
    str text;
    bool hidden = true;
    bool firstResponder = false; // while set, typed text arrives as edits (SDL text input)
};

// Objects shared with the drawing view's context. A context on another thread joins it by
// taking a context the view made beside its own (a context can only be made in a share group
// on the thread where a member of it is current), and draws over a hidden 1 x 1 window of its
// own: the view's window is current on the main thread, a surface is current on one thread at
// a time, and some drivers accept a context without a surface yet leave it unusable. One context
// waits from the view's start; another is made only after a taker found none waiting.
class TShareGroup
{
public:
    TShareGroup(SDL_Window* window) : mWindow(window) {}
    // The waiting context, handed over once; null when none is waiting (which asks for one).
    SDL_GLContext TakeContext();
    // Whether a taker found no context since the last refill.
    bool IsRequested();
    // The hidden window a context taken from here is made current on; null when it could not
    // be made. One loader thread at a time uses it.
    SDL_Window* GetOffscreenWindow();
    // Makes a waiting context (and, the first time, the hidden window) when none waits (main
    // thread, with the view's context current).
    void Refill(SDL_GLContext viewContext);
    // Deletes the waiting context and the hidden window (main thread, when the view goes).
    void DeleteWaiting();
    SDL_Window* GetWindow() const { return mWindow; }

private:
    SDL_Window* mWindow;
    std::mutex mLock;
    SDL_GLContext mWaiting = nullptr;
    SDL_Window* mOffscreenWindow = nullptr;
    bool mRequested = false;
};

class TGLView
{
public:
    // A window of the frame's size with the view's context current; null (with a debug line)
    // when the window or the context cannot be made.
    static TGLView* Create(int width, int height);
    ~TGLView();
    TGLView(const TGLView&) = delete;
    TGLView& operator=(const TGLView&) = delete;

    static TGLView* GetInstance() { return sInstance.load(); }

    // Records the view as the instance, prepares the keyboard field, no frame buffer yet.
    void AwakeFromNib();
    // Recreates the frame buffer when it is missing or no longer the size of the bounds.
    void LayoutSubviews();
    bool CreateFramebuffer();
    void DestroyFramebuffer();
    bool DimensionsHaveChanged() const;
    // Draws a frame (the game's draw call-back, or black without a platform object) into the
    // frame buffer and presents it.
    void DrawView();
    // Binds what the next frame is drawn into on the main context (current): the window's own
    // framebuffer when the window shows the bounds unscaled, else the view's framebuffer object.
    void BindFrameTarget();
    // True when the window's drawable is the bounds' size with the view filling it unscaled.
    bool DrawsToWindow() const;
    // Shows the frame in the window (the renderer's present hook outside DrawView): a swap
    // when it was drawn there, else a scaled pass of the frame buffer's texture.
    void Present();
    // Orientation needs no status bar on a desktop window: kept for the call order.
    void UpdateTransform() {}

    SDL_GLContext GetContext() const { return mContext; }
    // Whether the presenting context exists (made at the first scaled frame).
    bool HasPresenter() const { return mPresenter != nullptr; }
    TShareGroup* GetShareGroup() { return &mShareGroup; }
    SDL_Window* GetWindow() const { return mWindow; }
    void MakeContextCurrent();
    void ReleaseContext();

    // The keyboard (the hidden field and SDL text input).
    void SetKeyboardText(const str& text);
    void ExposeKeyboard();
    void HideKeyboard();
    const TKeyboardField& GetKeyboard() const { return mKeyboard; }

    // Maps the logical screen of the mode onto the window: bounds = the mode's size, fitted
    // into the window and centred (see ComputeViewRect for why the mode's scaling is not).
    void ApplyDisplayMode(const THandheldPlatform::TDisplayMode& mode);
    // The window changed size: the mapping is computed again.
    void WindowResized();
    // Desktop full screen on the display the window is on, or back to a window of the size it
    // had before; false (with a debug line, nothing changed) when the window system refuses.
    bool SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // Where the logical screen shows in the window, in drawable pixels from its top left.
    struct TViewRect
    {
        float x, y, width, height;
    };
    TViewRect GetViewRect() const { return TViewRect{mViewX, mViewY, mViewWidth, mViewHeight}; }
    int GetBoundsWidth() const { return mBoundsWidth; }
    int GetBoundsHeight() const { return mBoundsHeight; }
    void GetWindowPixelSize(int& width, int& height) const;
    // A window position (SDL window coordinates) in the view's logical coordinates; false when
    // it lies outside the logical screen (in a border, or outside the window).
    bool WindowToView(float windowX, float windowY, float& x, float& y) const;
    // A logical position moved onto the nearest point of the logical screen.
    void ClampToBounds(float& x, float& y) const;
    unsigned GetFramebuffer() const { return mViewFramebuffer; }
    // The framebuffer the last frame was drawn into: 0 (the window's) or the view's own.
    unsigned GetFrameTarget() const { return mFrameInWindow ? 0 : mViewFramebuffer; }

private:
    TGLView(SDL_Window* window, SDL_GLContext context, int width, int height);
    // Makes the presenting context (false, with a debug line, when it cannot be made).
    bool CreatePresenter();
    void ComputeViewRect();
    void DestroyAttachments();

    static std::atomic<TGLView*> sInstance;

    SDL_Window* mWindow;
    SDL_GLContext mContext; // the main context: the engine draws with it
    // Draws the frame buffer's texture into the window; made when first needed.
    SDL_GLContext mPresenter = nullptr;
    TShareGroup mShareGroup;
    unsigned mViewFramebuffer = 0;
    unsigned mViewRenderbuffer = 0; // the colour attachment: a texture, so it can be shown scaled
    unsigned mDepthRenderbuffer = 0;
    int mFramebufferWidth = 0;
    int mFramebufferHeight = 0;
    TKeyboardField mKeyboard;

    int mBoundsWidth;
    int mBoundsHeight;
    bool mHasMode = false;
    // The window's place and size before it went full screen, given back when it leaves.
    int mWindowedX = 0;
    int mWindowedY = 0;
    int mWindowedWidth = 0;
    int mWindowedHeight = 0;
    // Where the bounds appear in the window, in drawable pixels (top-left origin).
    float mViewX = 0, mViewY = 0, mViewWidth = 0, mViewHeight = 0;
    bool mDrawing = false;
    bool mFrameInWindow = false; // the frame being drawn goes straight into the window

    // The renderer's finished frames outside DrawView are shown at once.
    struct TViewPresentHook : TPresentHook
    {
        TGLView* mView = nullptr;
        void Present() override { mView->Present(); }
    } mPresentHook;
};

} // namespace VT51
