// The game's start-up, run from the asset folder as `make bench` does, headless on the software
// renderer with a fresh user folder each time: the time from launch to the first drawn frame of
// the main menu with its scenes (the menu's holders shown), and the longest frame while the start
// loader loads the configuration (target under 120 ms); beside it the most processor time the main
// thread spent in one loading frame (the frame's cost without waiting for a busy machine's
// processors and disk).
// Then, at 60 frames a second, until the start's picture lists ("menu" and "frontend", started
// on the start loader's first frame) are built: how long that took from launch, the longest frame
// while they built (wall clock and engine CPU) and how many frames, from launch on, took longer
// than the start loader's slice (TResourceManager::kSliceMs: atlas building must add none).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "support/game_session.h"
#include "toolkit/resourcemanager.h"

namespace {

using game_bench::Clock;
using game_bench::Find;
using game_bench::Ms;
using game_bench::ThreadCpuMs;

#if __has_include("toolkit/picturelists.h")
bool StartListsBuilt()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    return resources && resources->GetPictures().IsBuilt("menu") && resources->GetPictures().IsBuilt("frontend");
}
#else
bool StartListsBuilt()
{
    return true; // a tree without picture lists builds no atlas
}
#endif

// The longest and the count over the slice of the frames measured.
struct TFrames
{
    double longest = 0.0;
    double longestCpu = 0.0;
    int count = 0;
    int overSlice = 0;
    int overSliceCpu = 0; // by the main thread's own work, whatever the machine's load

    void Add(double wall, double cpu)
    {
        longest = std::max(longest, wall);
        longestCpu = std::max(longestCpu, cpu);
        ++count;
        overSlice += wall > double(TResourceManager::kSliceMs) ? 1 : 0;
        overSliceCpu += cpu > double(TResourceManager::kSliceMs) ? 1 : 0;
    }
};

void BM_GameStartToMainMenu(benchmark::State& state)
{
    TFrames loading;  // while the start loader shows
    TFrames building; // from launch until the start's lists are built
    TFrames afterMenu; // from the main menu's first frame until they are built
    double menuMs = 0.0;
    double builtMs = 0.0;
    bool shown = true;
    bool built = true;
    for (auto _ : state)
    {
        game_bench::TGameSession game;
        if (!game.Launched())
        {
            state.SkipWithError("the application did not launch");
            break;
        }
        auto tick = [&] {
            const Clock::time_point before = Clock::now();
            const double cpuBefore = ThreadCpuMs();
            game.Tick();
            const double took = Ms(Clock::now() - before);
            const double cpu = ThreadCpuMs() - cpuBefore;
            if (Find("startloader"))
                loading.Add(took, cpu);
            if (!StartListsBuilt())
                building.Add(took, cpu);
            if (!StartListsBuilt() && game_bench::MainMenuShown())
                afterMenu.Add(took, cpu);
        };
        bool inTime = true;
        while (!game_bench::MainMenuShown() && (inTime = game.InTime()))
            tick();
        tick(); // the first frame drawn with the menu's scenes
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - game.Start()).count());
        menuMs += Ms(Clock::now() - game.Start());
        shown = shown && inTime;
        state.PauseTiming();
        game.RestartClock();
        while (!StartListsBuilt() && (inTime = game.InTime()))
        {
            SDL_Delay(16);
            tick();
        }
        builtMs += Ms(Clock::now() - game.Start());
        built = built && inTime;
        state.ResumeTiming();
    }
    const double launches = double(std::max<int64_t>(1, state.iterations()));
    state.counters["longest_loading_frame_ms"] = loading.longest;
    state.counters["longest_loading_frame_cpu_ms"] = loading.longestCpu;
    state.counters["loading_frames"] = loading.count / launches;
    state.counters["lists_built_ms"] = builtMs / launches;
    state.counters["longest_building_frame_ms"] = building.longest;
    state.counters["longest_building_frame_cpu_ms"] = building.longestCpu;
    state.counters["frames_over_slice"] = building.overSlice;
    state.counters["frames_over_slice_cpu"] = building.overSliceCpu;
    state.counters["longest_after_menu_frame_ms"] = afterMenu.longest;
    state.counters["longest_after_menu_frame_cpu_ms"] = afterMenu.longestCpu;
    state.counters["shown"] = shown ? 1.0 : 0.0;
    state.counters["built"] = built ? 1.0 : 0.0;
    std::printf("figure: start-up in process to the main menu's first frame %.0f ms (target < 600); the start's "
                "atlases built %.0f ms after launch\n",
                menuMs / launches, builtMs / launches);
    std::printf("figure:   while they built: longest frame %.0f ms (%.1f ms engine CPU); after the main menu showed "
                "%.0f ms (%.1f ms CPU); frames over the loader's %u ms slice (target 0): %d by the wall clock, %d by "
                "engine CPU, in %.0f launches\n",
                building.longest, building.longestCpu, afterMenu.longest, afterMenu.longestCpu,
                unsigned(TResourceManager::kSliceMs), building.overSlice, building.overSliceCpu, launches);
}
BENCHMARK(BM_GameStartToMainMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
