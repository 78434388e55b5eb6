#include "support/app_session.h"

#include <GLES/gl.h>
#include <GLES/glext.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "gles/gl_api.h"
#include "ox/oxentry.h"
#include "sdl/app_delegate.h"
#include "sdl/application.h"
#include "sdl/gl_view.h"
#include "support/gl_test_context.h"

namespace VT51::Testing {

TAppSession::TAppSession()
{
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    char program[] = "vellop";
    char* argv[] = {program};
    oxPreInit();
    oxSetGameRoutines(1, argv, oxInit, oxEvent, oxDraw, oxUpdate, oxShutDown, false);
    mDelegate = std::make_unique<TAppDelegate>();
    mApplication = std::make_unique<TApplication>(mDelegate.get());
    mLaunched = mApplication->Launch() && TGLView::GetInstance();
}

TAppSession::~TAppSession()
{
    if (mApplication && !mApplication->IsTerminated()) mApplication->Terminate(0);
    mApplication.reset();
    mDelegate.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void TAppSession::Frames(int count)
{
    for (int i = 0; i < count && !mApplication->IsTerminated(); ++i)
    {
        SDL_Delay(kFrameMs);
        mApplication->Tick();
    }
}

void TAppSession::Click(int x, int y, int button)
{
    // The view maps window positions onto the logical screen by scale and offset: invert it.
    TGLView* view = TGLView::GetInstance();
    float x0, y0, x1, y1;
    view->WindowToView(0, 0, x0, y0);
    view->WindowToView(100, 100, x1, y1);
    const float windowX = (float(x) + 0.5f - x0) * 100.0f / (x1 - x0);
    const float windowY = (float(y) + 0.5f - y0) * 100.0f / (y1 - y0);
    for (uint32_t type : {uint32_t(SDL_MOUSEBUTTONDOWN), uint32_t(SDL_MOUSEBUTTONUP)})
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = uint8_t(button);
        event.button.x = int(windowX);
        event.button.y = int(windowY);
        event.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&event);
        Frames(1);
    }
}

void TAppSession::Close()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

std::vector<uint8_t> TAppSession::ReadFrame()
{
    TGLView* view = TGLView::GetInstance();
    view->MakeContextCurrent();
    gGl.BindFramebufferOES(GL_FRAMEBUFFER_OES, view->GetFrameTarget());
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

}  // namespace VT51::Testing
