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
#include "minigames/flip_the_plate/flyimage.h"
#include "minigames/flip_the_plate/level.h"
#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/prefsdb.h"
#include "ox/stringtable.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "support/restaurant_scene.h"
#include "toolkit/shelllink.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr size_t kFlights = 3;
// The tutorial's level of the pirate ship: world 1, level 4.
constexpr int kLevelInWorld = 4;

// The pirate ship's configuration with the minigame's files, the progress at the tutorial's
// level, the game's strings, the scene utilities' clocks and a data container.
class TFlipThePlateScene
{
public:
    TFlipThePlateScene()
    {
        auto* strings = new TStringTable; // the platform owns it
        new TPlatform(new TPlatformData(nullptr, nullptr, strings));
        mWorld = std::make_unique<restaurant_bench::TWorldConfig>(restaurant_bench::kPirateShip);
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->EnqueueDirectory("config/minigame_flip_the_plate", true);
        for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
            resources->LoadConfig();
        strings->LoadStringTable("strings.xml");
        TUserData::Create(nullptr, nullptr);
        TUserData* progress = TUserData::GetInstance();
        progress->mWorld = restaurant_bench::kPirateShip;
        progress->mLevelInWorld = kLevelInWorld;
        GetShellLink().currentWorld = restaurant_bench::kPirateShip;
        TUtils::Create();
        mPrefs = std::make_unique<TPrefsDB>(false);
        cDataContainer::Create(mPrefs.get());
        cDataContainer* data = cDataContainer::GetInstance();
        data->SetFloat("fp_mg_timer_pos_x", 300.0f);
        data->SetFloat("fp_mg_timer_pos_y", 40.0f);
    }
    ~TFlipThePlateScene()
    {
        cDataContainer::Delete();
        mPrefs.reset();
        TUtils::Delete();
        TUserData::Delete();
        mWorld.reset();
        delete TPlatform::GetInstance();
    }
    TFlipThePlateScene(const TFlipThePlateScene&) = delete;
    TFlipThePlateScene& operator=(const TFlipThePlateScene&) = delete;

    // The clocks take their step; answers the game clock's.
    static float Tick()
    {
        TUtils* utils = TUtils::GetInstance();
        utils->UpdateTimers();
        return utils->GetTimer(TUtils::kGameClock).GetTickTime();
    }

private:
    std::unique_ptr<restaurant_bench::TWorldConfig> mWorld;
    std::unique_ptr<TPrefsDB> mPrefs;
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
