// What a minigame's frame benchmark stands on (run from the asset folder, as `make bench` does):
// a world's configuration with the minigame's own files, the progress at one level of that
// world, the game's strings, the scene utilities' clocks and a data container, for the life of
// one benchmark.
#pragma once

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

// Beside this file (the tests' support folder has headers of the same names).
#include "alloc_counter.h"
#include "restaurant_scene.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/prefsdb.h"
#include "ox/stringtable.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "toolkit/shelllink.h"

namespace minigame_bench {

class TMinigameScene
{
public:
    // The minigame's configuration folder ("config/minigame_...") besides the world's.
    TMinigameScene(int world, int levelInWorld, const char* configFolder)
    {
        auto* strings = new VT51::TStringTable; // the platform owns it
        new VT51::TPlatform(new VT51::TPlatformData(nullptr, nullptr, strings));
        mWorld = std::make_unique<restaurant_bench::TWorldConfig>(world);
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->EnqueueDirectory(configFolder, true);
        for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
            resources->LoadConfig();
        strings->LoadStringTable("strings.xml");
        TUserData::Create(nullptr, nullptr);
        TUserData* progress = TUserData::GetInstance();
        progress->mWorld = world;
        progress->mLevelInWorld = levelInWorld;
        GetShellLink().currentWorld = world;
        TUtils::Create();
        mPrefs = std::make_unique<VT51::TPrefsDB>(false);
        TDataContainer::Create(mPrefs.get());
    }
    ~TMinigameScene()
    {
        TDataContainer::Delete();
        mPrefs.reset();
        TUtils::Delete();
        TUserData::Delete();
        mWorld.reset();
        delete VT51::TPlatform::GetInstance();
    }
    TMinigameScene(const TMinigameScene&) = delete;
    TMinigameScene& operator=(const TMinigameScene&) = delete;

    // The clocks take their step; answers the game clock's.
    static float Tick()
    {
        TUtils* utils = TUtils::GetInstance();
        utils->UpdateTimers();
        return utils->GetTimer(TUtils::kGameClock).GetTickTime();
    }

private:
    std::unique_ptr<restaurant_bench::TWorldConfig> mWorld;
    std::unique_ptr<VT51::TPrefsDB> mPrefs;
};

// Plays the level's countdown on real time (its texts fly on the game clock): a few seconds.
// False when play never began.
template <class TLevel>
bool RunCountdown(TLevel& level)
{
    for (int i = 0; i < 1500 && level.GetState() == TLevel::kCountdown; ++i)
    {
        SDL_Delay(16);
        level.Update(std::max(TMinigameScene::Tick(), 0.001f));
    }
    return level.GetState() == TLevel::kPlay;
}

// The measured frames: the level's update and, when asked, the overlay's drawing, with the heap
// allocations they make counted per frame. topUp, outside the measure, replaces the effects that
// landed, so that every frame carries the same load.
template <class TLevel, class TTopUp>
void MeasureFrames(benchmark::State& state, TLevel& level, restaurant_bench::TScreen& screen, bool draw, TTopUp topUp)
{
    long allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        topUp();
        const float dt = TMinigameScene::Tick();
        state.ResumeTiming();
        const long before = VT51::bench::AllocationCount();
        level.Update(dt > 0.0f ? dt : 0.016f);
        if (draw)
            screen.Frame();
        allocations += VT51::bench::AllocationCount() - before;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

} // namespace minigame_bench
