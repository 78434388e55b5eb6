// The pirate-ship level's status panel (run from the asset folder, as `make bench` does) on a
// headless 1024 x 768 screen, laid out as the pirate ship's game window lays it out: one frame
// of its step (slide, clock, texts, sign, lamps and bar crops), alone and with the window
// manager's drawing.
//  - BM_PSStatusStepScoreSteady / BM_PSStatusFrameScoreSteady: the score stands still; the texts
//    are left alone (target: no allocation).
//  - BM_PSStatusStepScoreRising / BM_PSStatusFrameScoreRising: the score rises every frame; the
//    score text is formatted and laid out again and a lamp flash starts each frame.
// Counters: heap allocations per frame.
#include <benchmark/benchmark.h>

#include "pirateship/play/panelstatus.h"
#include "support/status_panel_scene.h"

namespace {

constexpr const char* kStatusLayout = R"(PS_PanelStatus{ name = "ps_panelstatus", x = 0, y = 768, w = 1024, h = 100,
  start_pos_x = 0, start_pos_y = 768, end_pos_x = 0, end_pos_y = 668, move_speed = 400,
  timer_pos_x = 60, timer_pos_y = 50, lamps_pos_x = 560, lamps_pos_y = 22,
  progress_pos_x = 440, progress_pos_y = 44,
  Bitmap{ name = "ps_status_back", x = 0, y = 10, image = "ui/surfaces/status_back.png" },
  Text{ name = "ps_level_shade", x = 112, y = 32, w = 200, h = 30, label = "#" },
  Text{ name = "ps_level", x = 110, y = 30, w = 200, h = 30, label = "#" },
  Text{ name = "ps_score", x = 440, y = 64, w = 240, h = 30, label = "#" },
  Text{ name = "ps_goal_expert", x = 700, y = 40, w = 200, h = 30, label = "#" },
  Text{ name = "ps_open", x = 260, y = 40, w = 140, h = 30, label = "#" },
  Text{ name = "ps_closed", x = 260, y = 40, w = 140, h = 30, label = "#" },
  Button{ name = "ps_pause", x = 940, y = 14, graphics = { "ui/startscreen/level_up.png",
    "ui/startscreen/level_up.png", "ui/startscreen/level_down.png" } },
})";

void StatusFrames(benchmark::State& state, unsigned scoreStep, bool draw)
{
    restaurant_bench::StatusPanelFrames<TPSPanelStatus>(state, restaurant_bench::kPirateShip, kStatusLayout,
                                                        "ps_panelstatus", scoreStep, draw);
}

void BM_PSStatusStepScoreSteady(benchmark::State& state)
{
    StatusFrames(state, 0, false);
}
BENCHMARK(BM_PSStatusStepScoreSteady)->Unit(benchmark::kMicrosecond);

void BM_PSStatusStepScoreRising(benchmark::State& state)
{
    StatusFrames(state, 1, false);
}
BENCHMARK(BM_PSStatusStepScoreRising)->Unit(benchmark::kMicrosecond);

void BM_PSStatusFrameScoreSteady(benchmark::State& state)
{
    StatusFrames(state, 0, true);
}
BENCHMARK(BM_PSStatusFrameScoreSteady)->Unit(benchmark::kMicrosecond);

void BM_PSStatusFrameScoreRising(benchmark::State& state)
{
    StatusFrames(state, 1, true);
}
BENCHMARK(BM_PSStatusFrameScoreRising)->Unit(benchmark::kMicrosecond);

} // namespace
