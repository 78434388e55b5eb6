// The whole game run in the benchmark process through the game's own hooks, headless on the
// software renderer (run from the asset folder, as `make bench` does): a fresh user folder, the
// application launched and ticked frame by frame, the windows of the top modal window found by
// name, an orderly end.
//
//   TGameSession game;
//   while (!MainMenuShown() && game.InTime()) game.Tick();
#pragma once

#include <SDL2/SDL.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "levelui/flyingpanel.h"
#include "ox/modalwindow.h"
#include "ox/oxentry.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "sdl/app_delegate.h"
#include "sdl/application.h"
#include "sdl/gl_view.h"

namespace game_bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The processor time of the calling thread: a frame's own cost, without the waits of a busy
// machine or the renderer's worker threads.
inline double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The processor time of all the process's threads, the renderer's workers among them.
inline double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The named window of the top modal window, at any depth; null when there is none.
inline VT51::TWindow* Find(const char* name)
{
    VT51::TWindowManager* windows = VT51::TWindowManager::GetInstance();
    VT51::TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    return top ? top->GetChildWindow(name, -1) : nullptr;
}

// The named flying panel of the top modal window once it has come in, before it begins to leave:
// a tap then reaches its buttons, where a tap while it flies restarts its flight.
inline bool PanelShown(const char* name)
{
    VT51::TWindow* window = Find(name);
    TFlyingPanel* panel = window ? window->GetCast<TFlyingPanel>() : nullptr;
    return panel && panel->GetState() == TFlyingPanel::kShown;
}

// The main menu with its play buttons, the start loader gone.
inline bool MainMenuShown()
{
    VT51::TWindow* play = Find("play_buttons_holder");
    return play && play->IsVisible() && !Find("startloader");
}

// Presses (down) or releases the left mouse button at a point of the logical 1024 x 768 screen,
// through the platform's event queue, as the window system delivers a player's click: the view's
// scale and offset are inverted to find the window position.
inline void PushClick(int x, int y, bool down)
{
    VT51::TGLView* view = VT51::TGLView::GetInstance();
    if (!view)
        return;
    float x0, y0, x1, y1;
    view->WindowToView(0, 0, x0, y0);
    view->WindowToView(100, 100, x1, y1);
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = int((float(x) + 0.5f - x0) * 100.0f / (x1 - x0));
    event.button.y = int((float(y) + 0.5f - y0) * 100.0f / (y1 - y0));
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

// A user folder of its own for one run, removed afterwards.
class TFreshUserFolder
{
public:
    TFreshUserFolder() : mPath(std::filesystem::temp_directory_path() / ("ox-bench-game-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(mPath);
        setenv("XDG_DATA_HOME", mPath.c_str(), 1);
    }
    ~TFreshUserFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TFreshUserFolder(const TFreshUserFolder&) = delete;
    TFreshUserFolder& operator=(const TFreshUserFolder&) = delete;

private:
    std::filesystem::path mPath;
};

// One launch of the game, ended when the session goes.
class TGameSession
{
public:
    // Frames are not paced while the game loads: the loader thread works on the platform clock,
    // so the limit of a wait is time.
    static constexpr std::chrono::seconds kTimeLimit{30};

    TGameSession() : mStart(Clock::now())
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        // Started inside the asset folder, as the program is: the folder above holds "assets/".
        VT51::oxPlatformEarlySetup();
        char program[] = "vellop";
        char* argv[] = {program};
        VT51::oxPreInit();
        VT51::oxSetGameRoutines(1, argv, VT51::oxInit, VT51::oxEvent, VT51::oxDraw, VT51::oxUpdate, VT51::oxShutDown,
                                false);
        mDelegate = std::make_unique<VT51::TAppDelegate>();
        mApplication = std::make_unique<VT51::TApplication>(mDelegate.get());
        mLaunched = mApplication->Launch();
    }
    ~TGameSession()
    {
        if (!mApplication->IsTerminated())
            mApplication->Terminate(0);
        mApplication.reset();
        mDelegate.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    TGameSession(const TGameSession&) = delete;
    TGameSession& operator=(const TGameSession&) = delete;

    bool Launched() const { return mLaunched; }
    Clock::time_point Start() const { return mStart; }
    // The wait begun at the launch or at the last RestartClock is within the limit.
    bool InTime() const { return Clock::now() - mWaitStart < kTimeLimit; }
    void RestartClock() { mWaitStart = Clock::now(); }
    // What events and frames are due.
    void Tick() { mApplication->Tick(); }
    // Ticks until the condition holds or the wait's time is up; answers whether it held.
    template <class TCondition>
    bool TickUntil(TCondition condition)
    {
        RestartClock();
        while (!condition())
        {
            if (!InTime())
                return false;
            Tick();
        }
        return true;
    }

private:
    TFreshUserFolder mUser;
    Clock::time_point mStart;
    Clock::time_point mWaitStart = Clock::now();
    std::unique_ptr<VT51::TAppDelegate> mDelegate;
    std::unique_ptr<VT51::TApplication> mApplication;
    bool mLaunched = false;
};

} // namespace game_bench
