// The game's start-up, run from the asset folder as `make bench` does, headless on the software
// renderer with a fresh user folder each time: the time from launch to the first drawn frame of
// the main menu with its scenes (the menu's holders shown), and the longest frame while the start
// loader loads the configuration (target under 120 ms); beside it the most processor time the main
// thread spent in one loading frame (the frame's cost without waiting for a busy machine's
// processors and disk).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "support/game_session.h"

namespace {

using game_bench::Clock;
using game_bench::Find;
using game_bench::Ms;
using game_bench::ThreadCpuMs;

void BM_GameStartToMainMenu(benchmark::State& state)
{
    double longestLoadingFrame = 0.0;
    double longestLoadingFrameCpu = 0.0;
    double loadingFrames = 0.0;
    bool shown = true;
    for (auto _ : state)
    {
        game_bench::TGameSession game;
        if (!game.Launched())
        {
            state.SkipWithError("the application did not launch");
            break;
        }
        bool inTime = true;
        while (!game_bench::MainMenuShown() && (inTime = game.InTime()))
        {
            const Clock::time_point before = Clock::now();
            const double cpuBefore = ThreadCpuMs();
            game.Tick();
            const double took = Ms(Clock::now() - before);
            const double cpu = ThreadCpuMs() - cpuBefore;
            if (Find("startloader"))
            {
                longestLoadingFrame = std::max(longestLoadingFrame, took);
                longestLoadingFrameCpu = std::max(longestLoadingFrameCpu, cpu);
                ++loadingFrames;
            }
        }
        game.Tick(); // the first frame drawn with the menu's scenes
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - game.Start()).count());
        shown = shown && inTime;
    }
    state.counters["longest_loading_frame_ms"] = longestLoadingFrame;
    state.counters["longest_loading_frame_cpu_ms"] = longestLoadingFrameCpu;
    state.counters["loading_frames"] = loadingFrames / double(std::max<int64_t>(1, state.iterations()));
    state.counters["shown"] = shown ? 1.0 : 0.0;
}
BENCHMARK(BM_GameStartToMainMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
