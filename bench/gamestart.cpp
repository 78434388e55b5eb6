// The game's start-up, run from the asset folder as `make bench` does, headless on the software
// renderer with a fresh user folder each time: the time from launch to the first drawn frame of
// the main menu with its scenes (the menu's holders shown), and the longest frame while the start
// loader loads the configuration (target under 120 ms); beside it the most processor time the main
// thread spent in one loading frame (the frame's cost without waiting for a busy machine's
// processors and disk).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ox/modalwindow.h"
#include "ox/oxentry.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "sdl/app_delegate.h"
#include "sdl/application.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Frames are not paced: the loader thread works on the platform clock, so the limit is time.
constexpr std::chrono::seconds kTimeLimit(30);

VT51::TWindow* Find(const char* name)
{
    VT51::TWindowManager* windows = VT51::TWindowManager::GetInstance();
    VT51::TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    return top ? top->GetChildWindow(name, -1) : nullptr;
}

bool MainMenuShown()
{
    VT51::TWindow* play = Find("play_buttons_holder");
    return play && play->IsVisible() && !Find("startloader");
}

// A user folder of its own for one start, removed afterwards.
class TFreshUserFolder
{
public:
    TFreshUserFolder() : mPath(fs::temp_directory_path() / ("ox-bench-start-" + std::to_string(::getpid())))
    {
        fs::create_directories(mPath);
        setenv("XDG_DATA_HOME", mPath.c_str(), 1);
    }
    ~TFreshUserFolder()
    {
        std::error_code ignored;
        fs::remove_all(mPath, ignored);
    }

private:
    fs::path mPath;
};

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void BM_GameStartToMainMenu(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Started inside the asset folder, as the program is: the folder above holds "assets/".
    VT51::oxPlatformEarlySetup();
    double longestLoadingFrame = 0.0;
    double longestLoadingFrameCpu = 0.0;
    double loadingFrames = 0.0;
    bool shown = true;
    for (auto _ : state)
    {
        TFreshUserFolder user;
        char program[] = "vellop";
        char* argv[] = {program};
        const Clock::time_point start = Clock::now();
        VT51::oxPreInit();
        VT51::oxSetGameRoutines(1, argv, VT51::oxInit, VT51::oxEvent, VT51::oxDraw, VT51::oxUpdate,
                                VT51::oxShutDown, false);
        auto delegate = std::make_unique<VT51::TAppDelegate>();
        auto application = std::make_unique<VT51::TApplication>(delegate.get());
        if (!application->Launch())
        {
            state.SkipWithError("the application did not launch");
            break;
        }
        bool inTime = true;
        while (!MainMenuShown() && (inTime = Clock::now() - start < kTimeLimit))
        {
            const Clock::time_point before = Clock::now();
            const double cpuBefore = ThreadCpuMs();
            application->Tick();
            const double took = Ms(Clock::now() - before);
            const double cpu = ThreadCpuMs() - cpuBefore;
            if (Find("startloader"))
            {
                longestLoadingFrame = std::max(longestLoadingFrame, took);
                longestLoadingFrameCpu = std::max(longestLoadingFrameCpu, cpu);
                ++loadingFrames;
            }
        }
        application->Tick(); // the first frame drawn with the menu's scenes
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        shown = shown && inTime;
        application->Terminate(0);
        application.reset();
        delegate.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    state.counters["longest_loading_frame_ms"] = longestLoadingFrame;
    state.counters["longest_loading_frame_cpu_ms"] = longestLoadingFrameCpu;
    state.counters["loading_frames"] = loadingFrames / double(std::max<int64_t>(1, state.iterations()));
    state.counters["shown"] = shown ? 1.0 : 0.0;
}
BENCHMARK(BM_GameStartToMainMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
