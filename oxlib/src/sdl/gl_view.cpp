#include "sdl/gl_view.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>

#include "core/platform/subsystem_links.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "sdl/gl_driver.h"

namespace VT51 {

std::atomic<TGLView*> TGLView::sInstance{nullptr};

namespace {

// The framebuffer-object entry points of OpenGL ES 1.1 (an extension there).
struct TFramebufferApi
{
    PFNGLGENFRAMEBUFFERSOESPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSOESPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEROESPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DOESPROC FramebufferTexture2D = nullptr;
    PFNGLGENRENDERBUFFERSOESPROC GenRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSOESPROC DeleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEROESPROC BindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEOESPROC RenderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEROESPROC FramebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSOESPROC CheckFramebufferStatus = nullptr;

    bool Load()
    {
        if (GenFramebuffers)
            return true;
#define OX_LOAD_(field, name) field = reinterpret_cast<decltype(field)>(SDL_GL_GetProcAddress(name))
        OX_LOAD_(DeleteFramebuffers, "glDeleteFramebuffersOES");
        OX_LOAD_(BindFramebuffer, "glBindFramebufferOES");
        OX_LOAD_(FramebufferTexture2D, "glFramebufferTexture2DOES");
        OX_LOAD_(GenRenderbuffers, "glGenRenderbuffersOES");
        OX_LOAD_(DeleteRenderbuffers, "glDeleteRenderbuffersOES");
        OX_LOAD_(BindRenderbuffer, "glBindRenderbufferOES");
        OX_LOAD_(RenderbufferStorage, "glRenderbufferStorageOES");
        OX_LOAD_(FramebufferRenderbuffer, "glFramebufferRenderbufferOES");
        OX_LOAD_(CheckFramebufferStatus, "glCheckFramebufferStatusOES");
        OX_LOAD_(GenFramebuffers, "glGenFramebuffersOES");
#undef OX_LOAD_
        return GenFramebuffers && DeleteFramebuffers && BindFramebuffer && FramebufferTexture2D && GenRenderbuffers &&
               DeleteRenderbuffers && BindRenderbuffer && RenderbufferStorage && FramebufferRenderbuffer &&
               CheckFramebufferStatus;
    }
};

TFramebufferApi gFbo;

// A context sharing objects with `current` (made current here first); `current` is current
// again afterwards.
SDL_GLContext CreateSharedContext(SDL_Window* window, SDL_GLContext current)
{
    SDL_GL_MakeCurrent(window, current);
    SetEsContextAttributes(true);
    SDL_GLContext shared = SDL_GL_CreateContext(window);
    SetEsContextAttributes(false);
    SDL_GL_MakeCurrent(window, current);
    return shared;
}

} // namespace

SDL_GLContext TShareGroup::TakeContext()
{
    std::lock_guard<std::mutex> guard(mLock);
    SDL_GLContext context = mWaiting;
    mWaiting = nullptr;
    mRequested = !context;
    return context;
}

bool TShareGroup::IsRequested()
{
    std::lock_guard<std::mutex> guard(mLock);
    return mRequested;
}

SDL_Window* TShareGroup::GetOffscreenWindow()
{
    std::lock_guard<std::mutex> guard(mLock);
    return mOffscreenWindow;
}

void TShareGroup::Refill(SDL_GLContext viewContext)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (mWaiting)
        return;
    // Windows are made on the main thread only; this one is made once, before its first context.
    if (!mOffscreenWindow)
    {
        mOffscreenWindow = SDL_CreateWindow("loader", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!mOffscreenWindow)
            oxWriteDbg(str::getFormatted("The loader thread's hidden window cannot be made: %s", SDL_GetError()));
    }
    mWaiting = CreateSharedContext(mWindow, viewContext);
    mRequested = false;
}

void TShareGroup::DeleteWaiting()
{
    std::lock_guard<std::mutex> guard(mLock);
    if (mWaiting)
        SDL_GL_DeleteContext(mWaiting);
    mWaiting = nullptr;
    if (mOffscreenWindow)
        SDL_DestroyWindow(mOffscreenWindow);
    mOffscreenWindow = nullptr;
}

TGLView* TGLView::Create(int width, int height)
{
    SetEsContextAttributes(false);
    const str title =
        TPlatform::GetConfig(TPlatform::kWindowTitle, TPlatform::GetConfig(TPlatform::kGameName, "vellop"));
    SDL_Window* window = SDL_CreateWindow(title.get_utf8(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
    {
        oxWriteDbg(str::getFormatted("The drawing view's window cannot be made: %s", SDL_GetError()));
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0 || !gFbo.Load())
    {
        oxWriteDbg(str::getFormatted("The drawing view's OpenGL ES 1.1 context cannot be made: %s", SDL_GetError()));
        if (context)
            SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return new TGLView(window, context, width, height);
}

TGLView::TGLView(SDL_Window* window, SDL_GLContext context, int width, int height)
    : mWindow(window), mContext(context), mShareGroup(window), mBoundsWidth(width), mBoundsHeight(height)
{
    mShareGroup.Refill(mContext);
    ComputeViewRect();
    mPresentHook.mView = this;
    oxSetPresentHook(&mPresentHook);
}

TGLView::~TGLView()
{
    if (sInstance.load() == this)
        sInstance.store(nullptr);
    if (oxGetPresentHook() == &mPresentHook)
        oxSetPresentHook(nullptr);
    SDL_GL_MakeCurrent(mWindow, mContext);
    DestroyFramebuffer();
    SDL_GL_MakeCurrent(mWindow, nullptr);
    mShareGroup.DeleteWaiting();
    if (mPresenter)
        SDL_GL_DeleteContext(mPresenter);
    SDL_GL_DeleteContext(mContext);
    // The thread's shadow of the device state describes the context just deleted: a view made
    // later (another run in the same process) must read its new context afresh.
    oxStartup::DeleteThreadGlState();
    if (SDL_IsTextInputActive())
        SDL_StopTextInput();
    SDL_DestroyWindow(mWindow);
}

void TGLView::AwakeFromNib()
{
    sInstance.store(this);
    mKeyboard = TKeyboardField();
    mViewFramebuffer = mViewRenderbuffer = mDepthRenderbuffer = 0;
    // Text arrives only while the keyboard is exposed.
    if (SDL_IsTextInputActive())
        SDL_StopTextInput();
}

void TGLView::MakeContextCurrent()
{
    SDL_GL_MakeCurrent(mWindow, mContext);
}

void TGLView::ReleaseContext()
{
    SDL_GL_MakeCurrent(mWindow, nullptr);
}

void TGLView::LayoutSubviews()
{
    MakeContextCurrent();
    if (mViewFramebuffer && mViewRenderbuffer && mDepthRenderbuffer && !DimensionsHaveChanged())
        return;
    DestroyAttachments();
    CreateFramebuffer();
}

bool TGLView::CreateFramebuffer()
{
    // The colour texture is made with the texture binding restored afterwards: the renderer
    // keeps its own record of what is bound.
    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);

    // The framebuffer object keeps its name for the view's life: the renderer remembers it as
    // the display's framebuffer. Only its attachments follow the size.
    if (!mViewFramebuffer)
        gFbo.GenFramebuffers(1, &mViewFramebuffer);
    gFbo.BindFramebuffer(GL_FRAMEBUFFER_OES, mViewFramebuffer);
    glGenTextures(1, &mViewRenderbuffer);
    glBindTexture(GL_TEXTURE_2D, mViewRenderbuffer);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mBoundsWidth, mBoundsHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture));
    gFbo.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, mViewRenderbuffer, 0);
    mFramebufferWidth = mBoundsWidth;
    mFramebufferHeight = mBoundsHeight;

    gFbo.GenRenderbuffers(1, &mDepthRenderbuffer);
    gFbo.BindRenderbuffer(GL_RENDERBUFFER_OES, mDepthRenderbuffer);
    gFbo.RenderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, mFramebufferWidth, mFramebufferHeight);
    gFbo.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, mDepthRenderbuffer);

    const GLenum status = gFbo.CheckFramebufferStatus(GL_FRAMEBUFFER_OES);
    if (status != GL_FRAMEBUFFER_COMPLETE_OES)
    {
        oxWriteDbg(str::getFormatted("failed to make complete framebuffer object %x", unsigned(status)));
        return false;
    }
    return true;
}

void TGLView::DestroyFramebuffer()
{
    DestroyAttachments();
    if (mViewFramebuffer)
        gFbo.DeleteFramebuffers(1, &mViewFramebuffer);
    mViewFramebuffer = 0;
}

void TGLView::DestroyAttachments()
{
    if (mViewRenderbuffer)
        glDeleteTextures(1, &mViewRenderbuffer);
    mViewRenderbuffer = 0;
    if (mDepthRenderbuffer)
        gFbo.DeleteRenderbuffers(1, &mDepthRenderbuffer);
    mDepthRenderbuffer = 0;
}

bool TGLView::DimensionsHaveChanged() const
{
    return float(mFramebufferWidth) != float(mBoundsWidth) || float(mFramebufferHeight) != float(mBoundsHeight);
}

void TGLView::DrawView()
{
    LayoutSubviews();
    BindFrameTarget();
    TPlatform* platform = TPlatform::GetInstance();
    mDrawing = true;
    if (platform && platform->GetPlatformData())
        platform->GetPlatformData()->HandleFrameDraw();
    else
    {
        MakeContextCurrent();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    mDrawing = false;
    MakeContextCurrent();
    Present();
    // A loader thread that started again asked for a context while none was waiting.
    if (mShareGroup.IsRequested())
        mShareGroup.Refill(mContext);
}

bool TGLView::DrawsToWindow() const
{
    int width = 0, height = 0;
    GetWindowPixelSize(width, height);
    return width == mBoundsWidth && height == mBoundsHeight && mViewX == 0.0f && mViewY == 0.0f &&
           mViewWidth == float(width) && mViewHeight == float(height);
}

void TGLView::BindFrameTarget()
{
    mFrameInWindow = DrawsToWindow();
    // Framebuffer 0 is the window's own.
    gFbo.BindFramebuffer(GL_FRAMEBUFFER_OES, mFrameInWindow ? 0 : mViewFramebuffer);
}

void TGLView::Present()
{
    if (mDrawing || !mViewRenderbuffer)
        return;
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    SDL_GL_MakeCurrent(mWindow, mContext);
    if (mFrameInWindow)
    {
        // The frame is already in the window: no second full-screen pass.
        SDL_GL_SwapWindow(mWindow);
        SDL_GL_MakeCurrent(mWindow, previous);
        return;
    }
    // What the main context drew must be finished before the other context reads it.
    glFlush();
    if (!mPresenter && !CreatePresenter())
    {
        SDL_GL_MakeCurrent(mWindow, previous);
        return;
    }

    int width = 0, height = 0;
    GetWindowPixelSize(width, height);
    SDL_GL_MakeCurrent(mWindow, mPresenter);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, float(width), 0, float(height), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mViewRenderbuffer);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // The view's rectangle is measured from the window's top; GL counts from the bottom.
    const float left = mViewX, right = mViewX + mViewWidth;
    const float bottom = float(height) - (mViewY + mViewHeight), top = float(height) - mViewY;
    const GLfloat vertices[] = {left, bottom, right, bottom, left, top, right, top};
    const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SDL_GL_SwapWindow(mWindow);
    SDL_GL_MakeCurrent(mWindow, previous);
}

bool TGLView::CreatePresenter()
{
    mPresenter = CreateSharedContext(mWindow, mContext);
    if (!mPresenter)
    {
        oxWriteDbg(str::getFormatted("The drawing view's presenting context cannot be made: %s", SDL_GetError()));
        return false;
    }
    SDL_GL_MakeCurrent(mWindow, mPresenter);
    SDL_GL_SetSwapInterval(1);
    SDL_GL_MakeCurrent(mWindow, mContext);
    return true;
}

void TGLView::SetKeyboardText(const str& text)
{
    mKeyboard.text = text;
}

void TGLView::ExposeKeyboard()
{
    mKeyboard.hidden = false;
    mKeyboard.firstResponder = true;
    SDL_StartTextInput();
}

void TGLView::HideKeyboard()
{
    mKeyboard.hidden = true;
    mKeyboard.firstResponder = false;
    SDL_StopTextInput();
}

void TGLView::ApplyDisplayMode(const THandheldPlatform::TDisplayMode& mode)
{
    mHasMode = true;
    mBoundsWidth = mode.width;
    mBoundsHeight = mode.height;
    ComputeViewRect();
}

void TGLView::WindowResized()
{
    if (!mHasMode)
    {
        // Without a display mode the view is the window's own size.
        int width = 0, height = 0;
        SDL_GetWindowSize(mWindow, &width, &height);
        if (width > 0 && height > 0)
            mBoundsWidth = width, mBoundsHeight = height;
    }
    ComputeViewRect();
}

bool TGLView::IsFullscreen() const
{
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool TGLView::SetFullscreen(bool fullscreen)
{
    if (fullscreen == IsFullscreen())
        return true;
    SDL_Rect display{};
    if (fullscreen)
    {
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(mWindow), &display) != 0)
        {
            oxWriteDbg(str::getFormatted("The window cannot go full screen: %s", str(SDL_GetError())));
            return false;
        }
        SDL_GetWindowPosition(mWindow, &mWindowedX, &mWindowedY);
        SDL_GetWindowSize(mWindow, &mWindowedWidth, &mWindowedHeight);
        // A window manager carries out the full-screen request; an X server without one ignores
        // it while the window system believes it done. The window is given the display's
        // bounds first, so it covers the display either way.
        SDL_SetWindowPosition(mWindow, display.x, display.y);
        SDL_SetWindowSize(mWindow, display.w, display.h);
    }
    if (SDL_SetWindowFullscreen(mWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        oxWriteDbg(str::getFormatted("The window cannot %s full screen: %s", str(fullscreen ? "go" : "leave"),
                                     str(SDL_GetError())));
        return false;
    }
    // Not every window system gives the window its earlier place and size back (X without a
    // window manager keeps the display's), so they are set again.
    if (!fullscreen && mWindowedWidth > 0 && mWindowedHeight > 0)
    {
        SDL_SetWindowSize(mWindow, mWindowedWidth, mWindowedHeight);
        SDL_SetWindowPosition(mWindow, mWindowedX, mWindowedY);
    }
    ComputeViewRect();
    return true;
}

void TGLView::ComputeViewRect()
{
    int width = 0, height = 0;
    GetWindowPixelSize(width, height);
    float sx = 1.0f, sy = 1.0f;
    if (mHasMode && mBoundsWidth > 0 && mBoundsHeight > 0 && width > 0 && height > 0)
    {
        // The display mode names how a handheld's fixed screen shows the logical screen (none,
        // stretch or uniform fit), and it is kept as the game set it. A desktop window has no
        // fixed size: the player resizes it and full screen takes the display's. So the
        // logical screen always fits the window uniformly, centred, with black borders where
        // the aspects differ: nothing is cut off and nothing is distorted.
        sx = sy = std::min(float(width) / float(mBoundsWidth), float(height) / float(mBoundsHeight));
    }
    else if (!mHasMode && width > 0 && height > 0)
    {
        // The window's pixels may outnumber its points (high-density screens).
        int pointsWidth = 0, pointsHeight = 0;
        SDL_GetWindowSize(mWindow, &pointsWidth, &pointsHeight);
        if (pointsWidth > 0 && pointsHeight > 0)
            sx = float(width) / pointsWidth, sy = float(height) / pointsHeight;
    }
    mViewWidth = float(mBoundsWidth) * sx;
    mViewHeight = float(mBoundsHeight) * sy;
    mViewX = (float(width) - mViewWidth) * 0.5f;
    mViewY = (float(height) - mViewHeight) * 0.5f;
}

void TGLView::GetWindowPixelSize(int& width, int& height) const
{
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
}

bool TGLView::WindowToView(float windowX, float windowY, float& x, float& y) const
{
    int pointsWidth = 0, pointsHeight = 0, pixelsWidth = 0, pixelsHeight = 0;
    SDL_GetWindowSize(mWindow, &pointsWidth, &pointsHeight);
    GetWindowPixelSize(pixelsWidth, pixelsHeight);
    const float pixelX = pointsWidth > 0 ? windowX * float(pixelsWidth) / float(pointsWidth) : windowX;
    const float pixelY = pointsHeight > 0 ? windowY * float(pixelsHeight) / float(pointsHeight) : windowY;
    x = mViewWidth > 0 ? (pixelX - mViewX) * float(mBoundsWidth) / mViewWidth : pixelX;
    y = mViewHeight > 0 ? (pixelY - mViewY) * float(mBoundsHeight) / mViewHeight : pixelY;
    return x >= 0.0f && y >= 0.0f && x < float(mBoundsWidth) && y < float(mBoundsHeight);
}

void TGLView::ClampToBounds(float& x, float& y) const
{
    x = std::clamp(x, 0.0f, float(std::max(mBoundsWidth - 1, 0)));
    y = std::clamp(y, 0.0f, float(std::max(mBoundsHeight - 1, 0)));
}

} // namespace VT51
