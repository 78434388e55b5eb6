// The staged start-up, the frame pump and the orderly end, seen from the game's hooks.
#include <SDL2/SDL.h>

#include "core/platform/bootstrapper.h"
#include "ox/display.h"
#include "ox/gamestate.h"
#include "ox/platform.h"
#include "sdl/app_controller.h"
#include "sdl/app_delegate.h"
#include "sdl/application.h"
#include "sdl/gl_view.h"
#include "shell/shell_fixture.h"
#include "support/debug_capture.h"

namespace VT51::Testing {
namespace {

using Calls = std::vector<std::string>;

TEST_F(ShellTest, FirstTickAssemblesSecondStartsTheGameAndRunsTheFirstFrame)
{
    Launch({"vellop", "--level=3"});
    EXPECT_TRUE(gLog.calls.empty()) << "launching calls nothing in the game";

    Tick(4);
    EXPECT_NE(TPlatform::GetInstance(), nullptr);
    EXPECT_TRUE(gLog.calls.empty()) << "the first tick runs no frame";

    Tick(6);
    // The activation that came with the launch is replayed once the game is in, and the first
    // frame follows in the same tick.
    EXPECT_EQ(gLog.calls, (Calls{"init vellop --level=3", "event 12:1", "update", "draw"}));
    ASSERT_EQ(gLog.steps.size(), 1u);
    EXPECT_FLOAT_EQ(gLog.steps[0], 0.010f) << "measured from the pump's creation";

    Tick(16);
    Tick(17);
    EXPECT_EQ(gLog.Matching("update").size(), 3u);
    EXPECT_FLOAT_EQ(gLog.steps[1], 0.016f);
    EXPECT_FLOAT_EQ(gLog.steps[2], 0.017f);
}

TEST_F(ShellTest, InactiveApplicationRunsNoFramesAndTheNextStepSpansTheGap)
{
    Launch();
    StartUp();
    gLog.calls.clear();

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The held finger is released by a cancelled touch nobody has, then the game hears of it.
    EXPECT_EQ(gLog.calls, (Calls{"event 14:0", "event 12:0"}));
    ASSERT_EQ(gLog.events.size(), 3u);
    ASSERT_TRUE(gLog.events[1].touches);
    const TEvent::TTouchInfo release = *gLog.events[1].touches->GetIter().GetNext();
    EXPECT_EQ(release.touchId, 0xDADABABAu);
    EXPECT_EQ(release.phase, TEvent::kCancelled);

    for (int i = 0; i < 5; ++i)
        Tick(100);
    EXPECT_TRUE(gLog.Matching("update").empty());

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(gLog.calls.back(), "event 12:1");
    Tick(3);
    ASSERT_EQ(gLog.Matching("update").size(), 1u);
    EXPECT_FLOAT_EQ(gLog.steps.back(), 0.505f) << "no clamp: the whole inactive span";
}

// The system's quit (a termination signal) and the window's close request (its close box, or a
// window manager's close) end the program the same orderly way, whatever other windows the
// platform layer keeps (the loader thread's hidden one).
SDL_Event QuitEvent()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    return quit;
}

SDL_Event CloseRequestOfTheMainWindow()
{
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(TGLView::GetInstance()->GetWindow());
    return close;
}

struct EndCase
{
    const char* name;
    SDL_Event (*event)();
};

const EndCase kEndCases[] = {
    {"quit", QuitEvent},
    {"the main window's close request", CloseRequestOfTheMainWindow},
};

TEST_F(ShellTest, QuitOrClosingTheWindowRunsTheExitHookThenTearsTheEngineDown)
{
    for (const EndCase& c : kEndCases)
    {
        SCOPED_TRACE(c.name);
        gLog = TGameLog();
        Launch();
        StartUp();
        TPlatform::SetConfig("kept", "yes");
        ASSERT_NE(TGameState::GetInstance(), nullptr);

        Push(c.event());
        EXPECT_TRUE(mApplication->IsTerminated());
        EXPECT_EQ(mApplication->GetExitStatus(), 0);
        EXPECT_EQ(gLog.calls.back(), "shutdown with platform");
        EXPECT_EQ(TPlatform::GetInstance(), nullptr);
        EXPECT_EQ(TGameState::GetInstance(), nullptr);
        EXPECT_EQ(TDisplay::GetInstance(), nullptr);
        EXPECT_EQ(TPlatform::GetConfig("kept", "cleared"), "cleared");
        EXPECT_EQ(mDelegate->GetBootstrapper()->mPlatform, nullptr);
        mApplication.reset();
        mDelegate.reset();
    }
}

TEST_F(ShellTest, AnotherWindowsCloseRequestLeavesTheProgramRunning)
{
    Launch();
    StartUp();
    SDL_Event close = CloseRequestOfTheMainWindow();
    close.window.windowID += 1000;
    Push(close);
    EXPECT_FALSE(mApplication->IsTerminated());
    EXPECT_TRUE(gLog.Matching("shutdown").empty());
}

// An exit request ends the program the orderly way, with the status asked for.
TEST_F(ShellTest, ExitRequestShutsDownInOrderAtTheNextFrameWithTheRequestedStatus)
{
    struct Case
    {
        int status;
    };
    for (const Case& c : {Case{0}, Case{3}, Case{-1}})
    {
        SCOPED_TRACE(c.status);
        gLog = TGameLog();
        gLog.exitFromUpdate = 2;
        gLog.exitStatus = c.status;
        Launch();
        StartUp();
        Tick();
        TDebugCapture capture;
        Tick();
        EXPECT_TRUE(capture.Contains("has requested termination"));
        EXPECT_EQ(gLog.Matching("update").size(), 2u) << "no frame after the request";
        EXPECT_EQ(gLog.calls.back(), "shutdown with platform");
        EXPECT_TRUE(mApplication->IsTerminated());
        EXPECT_EQ(mApplication->GetExitStatus(), c.status);
        mApplication.reset();
        mDelegate.reset();
    }
}

TEST_F(ShellTest, NoWindowEndsTheProgramAfterStartUp)
{
    TPlatform::SetConfig(TPlatform::kCmdLineApp, "1");
    Launch();
    StartUp();
    Tick();
    EXPECT_EQ(gLog.Matching("update").size(), 0u);
    EXPECT_EQ(gLog.Matching("init").size(), 1u);
    EXPECT_EQ(gLog.calls.back(), "shutdown with platform");
    EXPECT_EQ(mApplication->GetExitStatus(), 0);
}

TEST_F(ShellTest, FailedInitEndsWithStatusMinusOneBeforeAnyFrame)
{
    gLog.initResult = false;
    Launch();
    TDebugCapture capture;
    StartUp();
    Tick();
    EXPECT_TRUE(capture.Contains("oxInit reported failure"));
    EXPECT_TRUE(gLog.Matching("update").empty());
    EXPECT_TRUE(mApplication->IsTerminated());
    EXPECT_EQ(mApplication->GetExitStatus(), -1);
}

TEST_F(ShellTest, MemoryWarningsPurgeAtMostEvery2sButAlwaysReachTheGame)
{
    Launch();
    StartUp();
    gLog.calls.clear();
    SDL_Event low{};
    low.type = SDL_APP_LOWMEMORY;
    Push(low);
    mTime.Advance(1500);
    Push(low);
    EXPECT_EQ(gLog.Matching("event 15").size(), 2u);
}

TEST_F(ShellTest, FrameLimitEndsTheProgramWithStatusZero)
{
    Launch();
    mDelegate->GetAppController()->SetFrameLimit(3);
    StartUp();
    for (int i = 0; i < 5 && !mApplication->IsTerminated(); ++i)
        Tick();
    EXPECT_EQ(gLog.Matching("update").size(), 3u);
    EXPECT_TRUE(mApplication->IsTerminated());
    EXPECT_EQ(mApplication->GetExitStatus(), 0);
}

TEST_F(ShellTest, WithARefreshRateEachFrameStepsAtLeastARefreshWithoutWaiting)
{
    Launch();
    mDelegate->GetAppController()->SetRefreshRate(60);
    StartUp();
    gLog.steps.clear();

    // Frames 2 ms apart on the machine's clock: the clock moves ahead to each 60 Hz refresh.
    for (int i = 0; i < 6; ++i)
        Tick(2);
    EXPECT_EQ(gLog.steps, (std::vector<float>{0.017f, 0.017f, 0.016f, 0.017f, 0.017f, 0.016f}));
    EXPECT_EQ(mTime.Now(), 1000u + 5 + 5 + 12) << "only the clock the program reads moved ahead";

    // A frame slower than a refresh keeps its length, and the refreshes go on from it.
    Tick(40);
    Tick(2);
    EXPECT_FLOAT_EQ(gLog.steps[6], 0.040f);
    EXPECT_FLOAT_EQ(gLog.steps[7], 0.017f);
}

} // namespace
} // namespace VT51::Testing
