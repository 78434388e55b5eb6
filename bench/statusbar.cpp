// The restaurant level's status bar (run from the asset folder, as `make bench` does), laid out
// by the log ride's own script on a headless 1024 x 768 screen: one frame of its step (slide,
// clock dial, texts, sign, lamps and bar crops), alone and with the window manager's drawing.
//  - BM_StatusBarStepScoreSteady / BM_StatusBarFrameScoreSteady: the score stands still; the
//    texts are left alone (target: no allocation).
//  - BM_StatusBarStepScoreRising / BM_StatusBarFrameScoreRising: the score rises every frame;
//    the score text is formatted and laid out again and a lamp flash starts each frame.
// Counters: heap allocations per frame.
#include <benchmark/benchmark.h>

#include "restaurant/play/statusbar.h"
#include "support/status_panel_scene.h"

namespace {

void StatusBarFrames(benchmark::State& state, unsigned scoreStep, bool draw)
{
    restaurant_bench::StatusPanelFrames<TLRPanelStatus>(state, restaurant_bench::kLogRide,
                                                        "ReadFile('scripts/log_ride/lr_panelstatus.lua')",
                                                        "lr_panelstatus", scoreStep, draw);
}

void BM_StatusBarStepScoreSteady(benchmark::State& state)
{
    StatusBarFrames(state, 0, false);
}
BENCHMARK(BM_StatusBarStepScoreSteady)->Unit(benchmark::kMicrosecond);

void BM_StatusBarStepScoreRising(benchmark::State& state)
{
    StatusBarFrames(state, 1, false);
}
BENCHMARK(BM_StatusBarStepScoreRising)->Unit(benchmark::kMicrosecond);

void BM_StatusBarFrameScoreSteady(benchmark::State& state)
{
    StatusBarFrames(state, 0, true);
}
BENCHMARK(BM_StatusBarFrameScoreSteady)->Unit(benchmark::kMicrosecond);

void BM_StatusBarFrameScoreRising(benchmark::State& state)
{
    StatusBarFrames(state, 1, true);
}
BENCHMARK(BM_StatusBarFrameScoreRising)->Unit(benchmark::kMicrosecond);

} // namespace
