// Flip the plate's screen in the whole game, run through the game's own hooks from the asset
// folder (as `make bench` does), headless on the software renderer at 1024 x 768:
//  - BM_FpScreenBuild: from the main menu with story level 4 (the tutorial's level) selected, the
//    minigame's screen opened as the shop hands over to it (load part 6): the frame that builds
//    the level (sixteen plates, the time bar, the tutorial's first step) and draws it first
//    (target: under 100 ms), the whole way from the screen's opening (its layout script, status
//    panel, tutorial panel and backdrop), the longest frame of the fade-in, and the teardown (the
//    frame that deletes the level on the way to the main menu). The start panel is kept closed,
//    so the measure is the screen's own.
#include <benchmark/benchmark.h>

#include "minigames/flip_the_plate/loop.h"
#include "support/game_session.h"
#include "support/level_bench.h"

using namespace VT51;

namespace {

constexpr unsigned kTutorialLevel = 4;

bool LevelBuilt()
{
    TWindow* window = game_bench::Find("fpminigame");
    TVLFpLoop* screen = window ? window->GetCast<TVLFpLoop>() : nullptr;
    return screen && screen->GetLevel();
}

void BM_FpScreenBuild(benchmark::State& state)
{
    game_bench::MeasureLevelStart(
        state,
        [](game_bench::TGameSession& game) {
            return game_bench::ToLevelSelected(game, kTutorialLevel, "minigame_flip_the_plate/fp_panel_");
        },
        "SetLoadPart(6) LuaLoader()", "FpToMainMenu()", LevelBuilt);
}
BENCHMARK(BM_FpScreenBuild)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
