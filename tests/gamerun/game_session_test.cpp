// The whole game in one process on a copy of the game's asset folder, through the application
// shell and the game's hooks, headless (SDL offscreen, OpenAL's null device) with a fresh user
// folder: the start loader loads the configuration, the start screen shows, a click on level 14
// opens the level screen with the pack's values, closing the window ends in order, and the next
// start shows level 14 as the current level. The checked frames are saved as pictures.
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gles/gl_api.h"
#include "ox/modalwindow.h"
#include "ox/oxentry.h"
#include "ox/text.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "progress/userdata.h"
#include "sdl/app_delegate.h"
#include "sdl/application.h"
#include "sdl/gl_view.h"
#include "support/debug_capture.h"
#include "support/gl_test_context.h"
#include "support/scratch_platform.h"
#include "toolkit/resourcemanager.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFrameMs = 16;

// One run of the game on a resource folder, from launch to termination.
class TGameRun
{
public:
    TGameRun()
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
    ~TGameRun()
    {
        if (mApplication && !mApplication->IsTerminated()) mApplication->Terminate(0);
        mApplication.reset();
        mDelegate.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    TGameRun(const TGameRun&) = delete;
    TGameRun& operator=(const TGameRun&) = delete;

    bool Launched() const { return mLaunched; }
    TApplication& Application() { return *mApplication; }

    void Frames(int count)
    {
        for (int i = 0; i < count && !mApplication->IsTerminated(); ++i)
        {
            SDL_Delay(kFrameMs);
            mApplication->Tick();
        }
    }
    template <class TCondition>
    bool FramesUntil(TCondition condition, int limit = 900)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    // A click at a point of the logical screen, as the window system delivers it.
    void Click(int x, int y)
    {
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
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = int(windowX);
            event.button.y = int(windowY);
            event.common.timestamp = SDL_GetTicks();
            SDL_PushEvent(&event);
            Frames(1);
        }
    }
    // The window's close box.
    void Close()
    {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }

    // The last frame as drawn (logical size), top row first, saved under the name.
    std::vector<uint8_t> SaveFrame(const std::string& name)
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
        EXPECT_TRUE(test::SavePng(test::TestOutputDir() + "/" + name, pixels, kWidth, kHeight));
        return pixels;
    }

private:
    std::unique_ptr<TAppDelegate> mDelegate;
    std::unique_ptr<TApplication> mApplication;
    bool mLaunched = false;
};

TWindow* Find(const char* name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    return top ? top->GetChildWindow(name, -1) : nullptr;
}

bool Shows(const char* name)
{
    TWindow* window = Find(name);
    return window && window->IsVisible();
}

std::string TextOf(const char* name)
{
    TWindow* window = Find(name);
    TText* text = window ? window->GetCast<TText>() : nullptr;
    return text ? text->GetText().get_utf8() : std::string("(no text window ") + name + ")";
}

TPoint CentreOf(const char* name)
{
    TRect rect;
    if (TWindow* window = Find(name)) window->GetWindowRect(&rect);
    return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

uint32_t Rgb(const std::vector<uint8_t>& pixels, const TPoint& p)
{
    const uint8_t* c = &pixels[(size_t(p.y) * kWidth + size_t(p.x)) * 4];
    return uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
}

bool HasText(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class GameSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy(fs::path(OX_TEST_SOURCE_DIR) / "assets", fs::path(mResources.Root()) / "assets",
                 fs::copy_options::recursive);
    }

    TScratchResources mResources; // its user folder lasts for both runs
    TDebugCapture mDebug;
};

TEST_F(GameSession, StartsPlaysALevelScreenEndsAndResumesAtThatLevel)
{
    {
        TGameRun run;
        ASSERT_TRUE(run.Launched()) << "no OpenGL ES 1.1 context on this machine";
        // The start loader loads the configuration and hands over to the start screen.
        ASSERT_TRUE(run.FramesUntil([] { return Shows("level14") && !Find("startloader"); })) << mDebug.Text();
        ASSERT_NE(nullptr, TResourceManager::GetInstance());
        EXPECT_TRUE(TResourceManager::GetInstance()->IsConfigLoaded());
        EXPECT_TRUE(HasText(TextOf("current_level"), ">1<")) << "a new profile starts at level 1: " << TextOf("current_level");
        run.Frames(10);
        const std::vector<uint8_t> menu = run.SaveFrame("game_start_screen.png");
        EXPECT_NE(Rgb(menu, TPoint(20, 20)), Rgb(menu, CentreOf("level14"))) << "the level button shows";

        // Level 14: the level screen shows the pack's values.
        const TPoint level14 = CentreOf("level14");
        run.Click(level14.x, level14.y);
        ASSERT_TRUE(run.FramesUntil([] { return Find("lr_level_stub") != nullptr; }, 120)) << mDebug.Text();
        const TUserData* progress = TUserData::GetInstance();
        ASSERT_NE(nullptr, progress);
        EXPECT_EQ(14u, progress->GetCurrLevelNum());
        EXPECT_GT(progress->GetLevelGoal(), 0u) << "level 4 of pack2";
        EXPECT_TRUE(HasText(TextOf("level"), "Level 14")) << TextOf("level");
        EXPECT_TRUE(HasText(TextOf("goal"), progress->GetLevelGoalStr().get_utf8())) << TextOf("goal");
        EXPECT_TRUE(HasText(TextOf("expert"), progress->GetLevelExpertStr().get_utf8())) << TextOf("expert");
        EXPECT_TRUE(HasText(TextOf("time"), std::to_string(int(progress->GetLevelTime())))) << TextOf("time");
        run.Frames(10);
        const std::vector<uint8_t> stub = run.SaveFrame("game_level_stub.png");
        EXPECT_NE(menu, stub);

        // Closing the window ends the game in order.
        run.Close();
        EXPECT_TRUE(run.FramesUntil([&run] { return run.Application().IsTerminated(); }, 120)) << mDebug.Text();
        EXPECT_EQ(0, run.Application().GetExitStatus());
    }
    EXPECT_TRUE(mDebug.Contains("Game ends.")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();

    // The next start on the same user folder resumes at level 14.
    mDebug.Clear();
    TGameRun again;
    ASSERT_TRUE(again.Launched());
    ASSERT_TRUE(again.FramesUntil([] { return Shows("level14"); })) << mDebug.Text();
    EXPECT_TRUE(HasText(TextOf("current_level"), ">14<")) << TextOf("current_level");
    again.Frames(10);
    again.SaveFrame("game_start_screen_again.png");
}

} // namespace
} // namespace VT51::Testing
