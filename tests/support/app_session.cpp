#include "support/app_session.h"

#include <GLES/gl.h>
#include <GLES/glext.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "gles/gl_api.h"
#include "ox/oxentry.h"
#include "sdl/app_delegate.h"
#include "sdl/application.h"
#include "sdl/gl_view.h"
#include "support/frame_skipper.h"
#include "support/gl_test_context.h"

namespace VT51::Testing {

namespace {

// The running session and its frame skipper, for the program's draw hook.
TAppSession* sSession = nullptr;
TFrameSkipper* sSkipper = nullptr;

void DrawFrame()
{
    if (sSkipper && sSession)
        if (TGLView* view = TGLView::GetInstance())
            sSkipper->BeginPass(view->GetFrameTarget(), sSession->MayDropFrame());
    oxDraw();
}

} // namespace

TAppSession::TAppSession()
{
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    char program[] = "vellop";
    char* argv[] = {program};
    oxPreInit();
    oxSetGameRoutines(1, argv, oxInit, oxEvent, DrawFrame, oxUpdate, oxShutDown, false);
    mDelegate = std::make_unique<TAppDelegate>();
    mApplication = std::make_unique<TApplication>(mDelegate.get());
    mLaunched = mApplication->Launch() && TGLView::GetInstance();
    mFrameStep = [this] { Frames(1); };
    if (mLaunched)
    {
        mSkipper = std::make_unique<TFrameSkipper>();
        sSkipper = mSkipper.get();
        sSession = this;
    }
}

TAppSession::TLookRule::TLookRule(TAppSession& session, std::function<bool()> willLook) : mSession(session)
{
    if (mSession.mLookRule || !willLook)
        return;
    mSession.mLookRule = std::move(willLook);
    mInForce = true;
}

TAppSession::TLookRule::~TLookRule()
{
    if (mInForce)
        mSession.mLookRule = nullptr;
}

TAppSession::~TAppSession()
{
    if (mApplication && !mApplication->IsTerminated())
        mApplication->Terminate(0);
    // The driver's own functions come back before the program's context goes.
    sSkipper = nullptr;
    sSession = nullptr;
    mSkipper.reset();
    mApplication.reset();
    mDelegate.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void TAppSession::Frames(int count)
{
    int frame = 0;
    TLookRule rule(*this, frame, count);
    for (; frame < count && !mApplication->IsTerminated(); ++frame)
    {
        SDL_Delay(uint32_t(mFrameMs));
        mApplication->Tick();
    }
}

void TAppSession::Click(int x, int y, int button)
{
    ClickMadeAt(x, y, button, SDL_GetTicks());
}

void TAppSession::DoubleClick(int x, int y, uint32_t pressesApartMs)
{
    const uint32_t first = SDL_GetTicks();
    ClickMadeAt(x, y, SDL_BUTTON_LEFT, first);
    ClickMadeAt(x, y, SDL_BUTTON_LEFT, first + pressesApartMs);
}

void TAppSession::ClickMadeAt(int x, int y, int button, uint32_t madeAt)
{
    // The view maps window positions onto the logical screen by scale and offset: invert it.
    TGLView* view = TGLView::GetInstance();
    float x0, y0, x1, y1;
    view->WindowToView(0, 0, x0, y0);
    view->WindowToView(100, 100, x1, y1);
    const float windowX = (float(x) + 0.5f - x0) * 100.0f / (x1 - x0);
    const float windowY = (float(y) + 0.5f - y0) * 100.0f / (y1 - y0);
    uint32_t at = madeAt;
    for (uint32_t type : {uint32_t(SDL_MOUSEBUTTONDOWN), uint32_t(SDL_MOUSEBUTTONUP)})
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = uint8_t(button);
        event.button.x = int(windowX);
        event.button.y = int(windowY);
        // A time still to come is now: the frames ran quicker than the player.
        const uint32_t now = SDL_GetTicks();
        event.common.timestamp = int32_t(at - now) > 0 ? now : at;
        // Queued as it is: SDL_PushEvent would stamp it with the time it is queued, which the
        // frames before it make late on a busy machine.
        SDL_PeepEvents(&event, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        Frames(1);
        at = event.common.timestamp + kClickHoldMs;
    }
}

void TAppSession::Close()
{
    // The close request a window manager sends for the program's window; the system's quit
    // when there is no window.
    SDL_Event event{};
    TGLView* view = TGLView::GetInstance();
    event.type = view ? SDL_WINDOWEVENT : SDL_QUIT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = view ? SDL_GetWindowID(view->GetWindow()) : 0;
    SDL_PushEvent(&event);
}

std::vector<uint8_t> TAppSession::ReadFrame()
{
    // The draw pass cannot draw a frame a second time alike, so an unfilled frame is
    // followed by one more, filled whatever rule is in force.
    if (mSkipper && mSkipper->FrameDropped() && !mApplication->IsTerminated())
    {
        std::function<bool()> rule = std::exchange(mLookRule, nullptr);
        mFrameStep();
        mLookRule = std::move(rule);
    }
    TGLView* view = TGLView::GetInstance();
    view->MakeContextCurrent();
    gGl.BindFramebufferOES(GL_FRAMEBUFFER_OES, view->GetFrameTarget());
    if (mSkipper && mSkipper->FrameDropped())
        ADD_FAILURE() << "The frame read back was left unfilled.";
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const size_t stride = size_t(kWidth) * 4;
    for (int y = 0; y < kHeight / 2; ++y)
        std::swap_ranges(pixels.begin() + y * stride, pixels.begin() + (y + 1) * stride,
                         pixels.begin() + (kHeight - 1 - y) * stride);
    return pixels;
}

std::vector<uint8_t> TAppSession::SaveFrame(const std::string& name)
{
    std::vector<uint8_t> pixels = ReadFrame();
    EXPECT_TRUE(test::SavePng(test::TestOutputDir() + "/" + name, pixels, kWidth, kHeight));
    return pixels;
}

uint32_t TAppSession::Rgb(const std::vector<uint8_t>& pixels, int x, int y)
{
    const uint8_t* p = &pixels[(size_t(y) * kWidth + size_t(x)) * 4];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

} // namespace VT51::Testing
