// The game's start-up, run from the asset folder as `make bench` does, headless on the software
// renderer with a fresh user folder each time: the time from launch to the first drawn frame of
// the main menu with its scenes (the menu's holders shown), and the longest frame while the start
// loader loads the configuration (target under 120 ms); beside it the most processor time the main
// thread spent in one loading frame (the frame's cost without waiting for a busy machine's
// processors and disk).
// Then, at 60 frames a second, until the start's picture lists ("menu" and "frontend", started
// once the configuration is loaded) are built: how long that took from launch, the longest frame
// while they built (wall clock and engine CPU) and how many frames, from launch on, took longer
// than the start loader's slice (TResourceManager::kSliceMs). The start loader's own slices may
// exceed it on a busy machine, so each launch is followed by one without the picture lists (the
// asset folder seen without their script: every picture loads on its own), run the same way
// over the same span: what building the atlases adds is the difference (target 0). The process's
// first launch, which pays the one-time costs, is reported apart.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "support/asset_mirror.h"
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
    void Merge(const TFrames& other)
    {
        longest = std::max(longest, other.longest);
        longestCpu = std::max(longestCpu, other.longestCpu);
        count += other.count;
        overSlice += other.overSlice;
        overSliceCpu += other.overSliceCpu;
    }
};

// The frames of one launch, ticked until the main menu's first frame, then at 60 frames a second
// until the start's lists are built or, given a span, until that long after launch.
struct TLaunch
{
    TFrames loading;   // while the start loader shows
    TFrames building;  // from launch until the start's lists are built (or the span ends)
    TFrames afterMenu; // from the main menu's first frame until then
    double menuMs = 0.0;
    double endMs = 0.0;
    bool launched = false;
    bool shown = false;
    bool ended = false;

    void Run(double spanMs)
    {
        game_bench::TGameSession game;
        launched = game.Launched();
        if (!launched)
            return;
        const auto done = [&] { return spanMs > 0.0 ? Ms(Clock::now() - game.Start()) >= spanMs : StartListsBuilt(); };
        const auto tick = [&] {
            const Clock::time_point before = Clock::now();
            const double cpuBefore = ThreadCpuMs();
            game.Tick();
            const double took = Ms(Clock::now() - before);
            const double cpu = ThreadCpuMs() - cpuBefore;
            if (Find("startloader"))
                loading.Add(took, cpu);
            if (!done())
                building.Add(took, cpu);
            if (!done() && game_bench::MainMenuShown())
                afterMenu.Add(took, cpu);
        };
        bool inTime = true;
        while (!game_bench::MainMenuShown() && (inTime = game.InTime()))
            tick();
        tick(); // the first frame drawn with the menu's scenes
        menuMs = Ms(Clock::now() - game.Start());
        shown = inTime;
        game.RestartClock();
        while (!done() && (inTime = game.InTime()))
        {
            SDL_Delay(16);
            tick();
        }
        endMs = Ms(Clock::now() - game.Start());
        ended = inTime;
    }
};

void BM_GameStartToMainMenu(benchmark::State& state)
{
    static const std::filesystem::path assets = std::filesystem::current_path(); // before any launch
    // The process's first launch pays its one-time costs (the renderer's first programs, the
    // first text drawn, cold caches), as a player's start does; it is reported on its own and
    // the comparison is made between later launches, each with and without the lists.
    TLaunch first;
    first.Run(0.0);
    if (!first.launched)
    {
        state.SkipWithError("the application did not launch");
        return;
    }
    TFrames loading;
    TFrames building;
    TFrames afterMenu;
    int overSliceWithout = 0;
    int overSliceCpuWithout = 0;
    double menuMs = 0.0;
    double menuMsWithout = 0.0;
    double builtMs = 0.0;
    bool shown = true;
    bool built = true;
    for (auto _ : state)
    {
        TLaunch with;
        with.Run(0.0);
        if (!with.launched)
        {
            state.SkipWithError("the application did not launch");
            break;
        }
        state.SetIterationTime(with.menuMs / 1e3);
        state.PauseTiming();
        TLaunch without;
        {
            game_bench::TAssetMirror noLists(assets, {"scripts/picturelists.lua"});
            without.Run(with.endMs);
        }
        state.ResumeTiming();
        loading.Merge(with.loading);
        building.Merge(with.building);
        afterMenu.Merge(with.afterMenu);
        overSliceWithout += without.building.overSlice;
        overSliceCpuWithout += without.building.overSliceCpu;
        menuMs += with.menuMs;
        menuMsWithout += without.menuMs;
        builtMs += with.endMs;
        shown = shown && with.shown && without.shown;
        built = built && with.ended;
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
    state.counters["frames_over_slice_without_lists"] = overSliceWithout;
    state.counters["frames_over_slice_cpu_without_lists"] = overSliceCpuWithout;
    state.counters["menu_ms_without_lists"] = menuMsWithout / launches;
    state.counters["longest_after_menu_frame_ms"] = afterMenu.longest;
    state.counters["longest_after_menu_frame_cpu_ms"] = afterMenu.longestCpu;
    state.counters["shown"] = shown ? 1.0 : 0.0;
    state.counters["built"] = built ? 1.0 : 0.0;
    state.counters["first_launch_menu_ms"] = first.menuMs;
    std::printf("figure: start-up in process to the main menu's first frame %.0f ms at the process's first launch, "
                "%.0f ms later (target < 600; %.0f ms without the picture lists); the start's atlases built %.0f ms "
                "after launch\n",
                first.menuMs, menuMs / launches, menuMsWithout / launches, builtMs / launches);
    std::printf("figure:   while they built: longest frame %.0f ms (%.1f ms engine CPU); after the main menu showed "
                "%.0f ms (%.1f ms CPU)\n",
                building.longest, building.longestCpu, afterMenu.longest, afterMenu.longestCpu);
    std::printf("figure:   frames over the loader's %u ms slice from launch until then, in %.0f launches: %d by the "
                "wall clock, %d by engine CPU; without the picture lists over the same span %d and %d: building adds "
                "%d and %d (target 0)\n",
                unsigned(TResourceManager::kSliceMs), launches, building.overSlice, building.overSliceCpu,
                overSliceWithout, overSliceCpuWithout, std::max(0, building.overSlice - overSliceWithout),
                std::max(0, building.overSliceCpu - overSliceCpuWithout));
    std::printf("figure:   the process's first launch: %d frames over the slice by the wall clock, %d by engine CPU, "
                "longest %.0f ms (%.1f ms CPU)\n",
                first.building.overSlice, first.building.overSliceCpu, first.building.longest,
                first.building.longestCpu);
}
BENCHMARK(BM_GameStartToMainMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
