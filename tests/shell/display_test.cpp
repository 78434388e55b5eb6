// The display: modes, the drawing view's mapping, and the per-thread context binding.
#include <SDL2/SDL.h>

#include <algorithm>
#include <thread>

#include "core/text/textcachepages.h"
#include "gles/gl_call_counter.h"
#include "ox/display.h"
#include "ox/handheld.h"
#include "ox/platform.h"
#include "sdl/gl_view.h"
#include "sdl/sdl_display.h"
#include "shell/shell_fixture.h"

namespace VT51::Testing {
namespace {

using TMode = THandheldPlatform::TDisplayMode;

// A windowed mode (the window's full-screen switch has a test of its own).
TMode Mode(int width, int height, int scaling, int orientation)
{
    // Size and flag go in the plain mode; scaling and orientation exist only in the handheld mode
    // wrapped around it.
    TPlatform::TDisplayMode mode;
    mode.width = width;
    mode.height = height;
    mode.fullscreen = false;
    return TMode(mode, scaling, orientation);
}

TEST_F(ShellTest, InvalidModeIsRefusedAndSetDisplayModeKeepsScalingAndOrientation)
{
    Launch();
    StartUp();
    TSdlDisplay* display = TSdlDisplay::GetSdlInstance();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetDisplayMode().width, -1) << "no mode until the game sets one";
    // A negative width is refused even though the height, scaling and orientation are usable.
    EXPECT_FALSE(display->SetHandheldDisplayMode(Mode(-1, 768, TMode::kScaleNone, TMode::kLandscape)));
    EXPECT_FALSE(TPlatform::GetInstance()->SetDisplay(TPlatform::INVALID_DISPLAY_MODE));

    ASSERT_TRUE(display->SetHandheldDisplayMode(Mode(1024, 768, TMode::kScaleUniform, TMode::kLandscape)));
    // The plain mode has no scaling or orientation fields, so after SetDisplay below those two can
    // only come from the mode set before.
    TPlatform::TDisplayMode smaller = display->GetDisplayMode();
    smaller.width = 512;
    smaller.height = 384;
    ASSERT_TRUE(TPlatform::GetInstance()->SetDisplay(smaller));
    const TMode now = display->GetHandheldDisplayMode();
    EXPECT_EQ(now.width, 512);
    EXPECT_EQ(now.scaling, TMode::kScaleUniform);
    EXPECT_EQ(now.orientation, TMode::kLandscape);
    EXPECT_EQ(TGLView::GetInstance()->GetBoundsWidth(), 512);

    ASSERT_TRUE(TPlatform::GetInstance()->SetFullscreen(false));
    EXPECT_FALSE(TPlatform::GetInstance()->GetDisplay().fullscreen);
    EXPECT_EQ(TPlatform::GetInstance()->GetDisplay().width, 512) << "only the flag changes";
}

// Where the logical screen shows in the window, in drawable pixels.
void ExpectViewRect(float x, float y, float width, float height)
{
    const TGLView::TViewRect rect = TGLView::GetInstance()->GetViewRect();
    EXPECT_NEAR(rect.x, x, 0.01f);
    EXPECT_NEAR(rect.y, y, 0.01f);
    EXPECT_NEAR(rect.width, width, 0.01f);
    EXPECT_NEAR(rect.height, height, 0.01f);
}

// Full screen is the desktop's own mode on the display the window is on, the logical screen
// fitted into it; leaving it gives the window back the size it had.
TEST_F(ShellTest, FullScreenFillsTheDisplayAndLeavingItRestoresTheWindowsSize)
{
    Launch();
    StartUp();
    TGLView* view = TGLView::GetInstance();
    SDL_Window* window = view->GetWindow();
    ASSERT_TRUE(TPlatform::GetInstance()->SetDisplay(Mode(1024, 768, TMode::kScaleNone, TMode::kLandscape)));
    // The window gets a size unlike the logical 1024x768, so that restoring it can't be mistaken
    // for falling back to the logical size. The view is told of the change by hand, before any
    // frame runs.
    SDL_SetWindowSize(window, 800, 500);
    view->WindowResized();
    SDL_Rect desktop{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &desktop), 0) << SDL_GetError();

    ASSERT_TRUE(TPlatform::GetInstance()->SetFullscreen(true));
    Tick();
    EXPECT_TRUE(TPlatform::GetInstance()->GetDisplay().fullscreen);
    // SDL_WINDOW_FULLSCREEN_DESKTOP is more than one bit and includes that of
    // SDL_WINDOW_FULLSCREEN, so the masked flags are compared with the whole value; a non-zero
    // test would also accept a real mode switch.
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));
    int width = 0, height = 0;
    view->GetWindowPixelSize(width, height);
    EXPECT_EQ(width, desktop.w);
    EXPECT_EQ(height, desktop.h);
    // The smaller ratio fits the whole logical screen, and the space left over is halved into
    // margins. On a 1920x1080 desktop the ratios are 1.875 and 1.40625, so the view is 1440x1080
    // with 240 pixels on either side.
    const float scale = std::min(float(desktop.w) / 1024.0f, float(desktop.h) / 768.0f);
    ExpectViewRect((float(desktop.w) - 1024 * scale) / 2, (float(desktop.h) - 768 * scale) / 2, 1024 * scale,
                   768 * scale);

    ASSERT_TRUE(TPlatform::GetInstance()->SetFullscreen(false));
    Tick();
    EXPECT_FALSE(TPlatform::GetInstance()->GetDisplay().fullscreen);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    view->GetWindowPixelSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 500);
    // At 800x500 the height is the tighter limit (500/768 against 800/1024), so the view is about
    // 666.67 wide, starts at about 66.67 and touches top and bottom.
    ExpectViewRect((800 - 1024 * 500 / 768.0f) / 2, 0, 1024 * 500 / 768.0f, 500);
}

TEST_F(ShellTest, FrameBufferFollowsTheLogicalSizeAndKeepsItsName)
{
    Launch();
    StartUp();
    TGLView* view = TGLView::GetInstance();
    const unsigned framebuffer = view->GetFramebuffer();
    // Name 0 is the window system's own framebuffer in GL, so the view must have made one itself.
    ASSERT_NE(framebuffer, 0u);
    THandheldPlatform::GetInstance()->SetDisplay(Mode(640, 480, TMode::kScaleStretch, TMode::kLandscape));
    // The frame takes in the new size; after it no change may be left pending.
    Tick();
    EXPECT_FALSE(view->DimensionsHaveChanged());
    EXPECT_EQ(view->GetFramebuffer(), framebuffer) << "the renderer remembers it as the display's";
}

TEST_F(ShellTest, TheDisplaysSetUpMakesRoomForTheFirstTextsAhead)
{
    Launch();
    StartUp();
    THandheldPlatform::GetInstance()->SetDisplay(Mode(1024, 768, TMode::kScaleNone, TMode::kLandscape));
    // The page is there before any text has asked for a place.
    ASSERT_EQ(1u, TTextCachePages::GetInstance().GetPageCount());

    // The first text's place costs the device no new storage.
    TGlCallCounter counter;
    TTextCacheSlot slot;
    ASSERT_TRUE(TTextCachePages::GetInstance().Allocate(300, 40, slot));
    // glTexImage2D is the call that gives a texture new storage, so a count of zero together with
    // the unchanged page count shows that the place came out of the existing page.
    EXPECT_EQ(0u, counter.Count(kGlTexImage2D));
    EXPECT_EQ(1u, TTextCachePages::GetInstance().GetPageCount());
    TTextCachePages::GetInstance().Free(slot);
}

TEST_F(ShellTest, ContextBindingNestsPerThread)
{
    Launch();
    StartUp();
    TGLView* view = TGLView::GetInstance();
    // Dropping the view's binding first leaves the three below as the only ones, which the
    // releases at the end count on.
    view->ReleaseContext();
    for (int i = 0; i < 3; ++i)
        TDisplay::MakeGLContextCurrent();

    // Another thread, with a context of its own current (as the loader thread has), counts on
    // its own: its bindings neither take the main context nor touch the main thread's count,
    // and its releases leave its own context alone.
    SDL_GLContext own = view->GetShareGroup()->TakeContext();
    SDL_Window* ownWindow = view->GetShareGroup()->GetOffscreenWindow();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(ownWindow, nullptr);
    std::thread other([&] {
        ASSERT_EQ(SDL_GL_MakeCurrent(ownWindow, own), 0) << SDL_GetError();
        TDisplay::MakeGLContextCurrent();
        EXPECT_EQ(SDL_GL_GetCurrentContext(), own);
        // Three releases against one binding: the surplus must not unbind the context this thread
        // made current itself.
        for (int i = 0; i < 3; ++i)
            TDisplay::ReleaseCurrentGLContext();
        EXPECT_EQ(SDL_GL_GetCurrentContext(), own);
        // The context is unbound here, before the thread ends, so that the main thread can delete
        // it after the join.
        SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_TLSCleanup();
    });
    other.join();
    SDL_GL_DeleteContext(own);

    // Three bindings need three releases. Had the threads shared a count, 3 + 1 - 3 would leave 1,
    // and the first release here would already unbind the context.
    for (int i = 0; i < 2; ++i)
    {
        TDisplay::ReleaseCurrentGLContext();
        EXPECT_EQ(SDL_GL_GetCurrentContext(), view->GetContext()) << "still bound after release " << i + 1;
    }
    TDisplay::ReleaseCurrentGLContext();
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
}

TEST_F(ShellTest, AContextForTheLoaderIsMadeAgainOnlyAfterATakerFoundNone)
{
    Launch();
    StartUp();
    TGLView* view = TGLView::GetInstance();
    TShareGroup* group = view->GetShareGroup();
    // The context made at the start may have gone to the loader thread already.
    SDL_GLContext taken = group->TakeContext();
    // Coming away empty counts as a request, so the next frame drawn makes a context to take.
    if (!taken)
    {
        view->DrawView();
        taken = group->TakeContext();
    }
    ASSERT_NE(taken, nullptr);
    // Whoever takes a context owns it and must delete it.
    SDL_GL_DeleteContext(taken);

    view->DrawView();
    // Checked before the next take, since that one finds nothing and raises the request itself.
    EXPECT_FALSE(group->IsRequested());
    EXPECT_EQ(group->TakeContext(), nullptr) << "no frame makes a context nobody asked for";
    EXPECT_TRUE(group->IsRequested());
    view->DrawView();
    taken = group->TakeContext();
    EXPECT_NE(taken, nullptr) << "the frame after a request makes one";
    if (taken)
        SDL_GL_DeleteContext(taken);
}

TEST_F(ShellTest, DisplayIsDestroyedSafelyTwice)
{
    Launch();
    TDisplay::DestroyInstance();
    // The second call finds no display left and must cope with that.
    TDisplay::DestroyInstance();
    EXPECT_EQ(TDisplay::GetInstance(), nullptr);
}

} // namespace
} // namespace VT51::Testing
