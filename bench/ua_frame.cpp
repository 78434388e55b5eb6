// One frame of up in the air at its busiest (run from the asset folder, as `make bench` does),
// on a headless 1024 x 768 screen: the log ride's default level with its twelve objects in play
// and waves of seven products in the air, two collect flights on the way to the ticket, three
// dish flights with their six star effects and trails, and a heart carrying bonus seconds to the
// time bar; the level's update (objects, waves, time bar, effect pools) and the overlay's drawing.
//  - BM_UaFrame: the frame's time (target under 2 ms of the main thread's processor time; the
//    software renderer's own threads add wall time) and its heap allocations, reported as a
//    counter per frame. Flights and the heart that land are replaced between frames, outside the
//    measure, so every frame carries the same load.
//  - BM_UaUpdate: the level's update alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "minigames/framework/fxbonus.h"
#include "minigames/up_in_the_air/datakeys.h"
#include "minigames/up_in_the_air/fxcollectimage.h"
#include "minigames/up_in_the_air/fxflyimage.h"
#include "minigames/up_in_the_air/level.h"
#include "support/minigame_scene.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr size_t kCollectFlights = 2;
constexpr size_t kDishFlights = 3;
// The log ride's third level has no minigame file of its own: the default level.
constexpr int kLevelInWorld = 3;
const char* const kProduct = "minigame_up_in_the_air/{world}/products/soup_tomato";

// Long flights across the screen, so that most frames carry them in full.
void TopUpEffects()
{
    for (size_t i = TStorage<TVLUaFxCollectImage>::mHolder.size(); i < kCollectFlights; ++i)
        new TVLUaFxCollectImage(4, kProduct, TVec2(100.0f + 400.0f * float(i), 700.0f), TVec2(900.0f, 40.0f), 1.0f,
                                1.0f, 0.0f);
    for (size_t i = TStorage<TVLUaFxFlyImage>::mHolder.size(); i < kDishFlights; ++i)
        new TVLUaFxFlyImage(kProduct, TVec2(100.0f + 300.0f * float(i), 40.0f), TVec2(900.0f, 700.0f), 0.05f, 1.0f,
                            1.0f, 0.0f);
    if (TStorage<TVLMgFxBonus>::mHolder.empty())
    {
        auto* heart = new TVLMgFxBonus("minigame_up_in_the_air/heart", TVec2(200.0f, 700.0f), TVec2(600.0f, 40.0f),
                                       0.05f, 1.0f, 1.0f, 0.0f);
        heart->SetValue(0.0f);
        heart->SetKey("ua_mg_bench_bonus");
    }
    // The panel's side: a landed product is taken at once.
    uakeys::WriteInt(uakeys::kCollectedProduct, 0);
}

void UaFrames(benchmark::State& state, bool draw)
{
    minigame_bench::TMinigameScene scene(restaurant_bench::kLogRide, kLevelInWorld, "config/minigame_up_in_the_air");
    restaurant_bench::TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless drawing context");
        return;
    }
    uakeys::WriteFloat(uakeys::kTimerPosX, 300.0f);
    uakeys::WriteFloat(uakeys::kTimerPosY, 40.0f);
    auto level = std::make_unique<TVLUaLevel>();
    if (!minigame_bench::RunCountdown(*level))
    {
        state.SkipWithError("play never began");
        return;
    }
    minigame_bench::MeasureFrames(state, *level, screen, draw, TopUpEffects);
    state.counters["objects"] = double(level->GetObjects().size());
}

void BM_UaFrame(benchmark::State& state)
{
    UaFrames(state, true);
}
BENCHMARK(BM_UaFrame)->Unit(benchmark::kMicrosecond);

void BM_UaUpdate(benchmark::State& state)
{
    UaFrames(state, false);
}
BENCHMARK(BM_UaUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
