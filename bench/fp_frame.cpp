// One frame of flip the plate at its busiest (run from the asset folder, as `make bench` does),
// on a headless 1024 x 768 screen: the tutorial level's board of 16 plates in play, three plate
// pictures flying to the set counter with their six star effects and trails, and a heart
// carrying bonus seconds to the time bar; the level's update (plates, waves, time bar, effect
// pools) and the overlay's drawing.
//  - BM_FpFrame: the frame's time (target under 2 ms of the main thread's processor time; the
//    software renderer's own threads add wall time) and its heap allocations, reported as a
//    counter per frame. Flights and the heart that land are replaced between frames, outside
//    the measure, so every frame carries the same load.
//  - BM_FpUpdate: the level's update alone.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "support/alloc_counter.h"
#include "support/minigame_scene.h"
#include "minigames/flip_the_plate/flyimage.h"
#include "minigames/flip_the_plate/level.h"
#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "progress/datacontainer.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr size_t kFlights = 3;
// The tutorial's level of the pirate ship: world 1, level 4.
constexpr int kLevelInWorld = 4;

// The pirate ship's tutorial level of flip the plate.
class TFlipThePlateScene : public minigame_bench::TMinigameScene
{
public:
    TFlipThePlateScene()
        : TMinigameScene(restaurant_bench::kPirateShip, kLevelInWorld, "config/minigame_flip_the_plate")
    {
        TDataContainer* data = TDataContainer::GetInstance();
        data->SetFloat("fp_mg_timer_pos_x", 300.0f);
        data->SetFloat("fp_mg_timer_pos_y", 40.0f);
    }
};

// Long flights across the board, so that most frames carry them in full.
void TopUpEffects()
{
    for (size_t i = TStorage<TVLFpFxFlyImage>::mHolder.size(); i < kFlights; ++i)
        new TVLFpFxFlyImage("minigame_flip_the_plate/{world}/plate_1", TVec2(100.0f + 300.0f * float(i), 700.0f),
                            TVec2(900.0f, 40.0f), 0.05f, 1.0f, 1.0f, 0.0f);
    if (TStorage<TVLMgFxBonus>::mHolder.empty())
    {
        auto* heart = new TVLMgFxBonus("minigame_flip_the_plate/heart", TVec2(200.0f, 700.0f), TVec2(600.0f, 40.0f),
                                       0.05f, 1.0f, 1.0f, 0.0f);
        heart->SetValue(0.0f);
        heart->SetKey("fp_mg_bench_bonus");
    }
}

void FpFrames(benchmark::State& state, bool draw)
{
    TFlipThePlateScene scene;
    restaurant_bench::TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless drawing context");
        return;
    }
    auto level = std::make_unique<TVLFpLevel>();
    // The count-down texts fly on the game clock, which runs on real time: a few seconds.
    for (int i = 0; i < 1500 && level->GetState() == TVLFpLevel::kCountdown; ++i)
    {
        SDL_Delay(16);
        level->Update(std::max(TFlipThePlateScene::Tick(), 0.001f));
    }
    if (level->GetState() != TVLFpLevel::kPlay)
    {
        state.SkipWithError("play never began");
        return;
    }
    long allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        TopUpEffects();
        const float dt = TFlipThePlateScene::Tick();
        state.ResumeTiming();
        const long before = bench::AllocationCount();
        level->Update(dt > 0.0f ? dt : 0.016f);
        if (draw)
            screen.Frame();
        allocations += bench::AllocationCount() - before;
    }
    state.counters["plates"] = double(level->GetPlates().size());
    state.counters["allocations_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    level.reset();
}

void BM_FpFrame(benchmark::State& state)
{
    FpFrames(state, true);
}
BENCHMARK(BM_FpFrame)->Unit(benchmark::kMicrosecond);

void BM_FpUpdate(benchmark::State& state)
{
    FpFrames(state, false);
}
BENCHMARK(BM_FpUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
