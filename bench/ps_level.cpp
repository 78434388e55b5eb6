// The pirate-ship level's pointer cost, on the pirate ship's own files (run from the asset folder,
// as `make bench` does), in a level with every piece of equipment and six tables:
//  - BM_PSLevelMouseMove: one pointer move: every object hit-tested in list order, the tables
//    and the drive-up window looked at for the order to light, the cursor chosen (target: well
//    under 20 us per call, no allocation).
#include <benchmark/benchmark.h>

#include <memory>

#include "pirateship/play/level.h"
#include "pirateship/sim/scoresys.h"
#include "progress/userdata.h"
#include "support/alloc_counter.h"
#include "support/restaurant_scene.h"

using namespace VT51;
using restaurant_bench::kPirateShip;

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

// Six tables at the deck's table spots and every piece of equipment a level can ask for.
constexpr const char* kFullLevel = R"(<level1 level_time="300" goal="400" expert="560" apprentice_points="20"
    is_coffee="2" is_snack_bottom="1" is_snack_top1="1" is_snack_top2="1" is_dessert="1"
    is_main_left_st1="2" is_main_left_st2="2" is_main_right_st1="2" is_main_right_st2="2"
    is_mc_item_place="1" is_mc_prod1="1" is_mc_prod2="1" is_ml_prod1="1" is_ml_prod2="1" is_ml_prod3="1"
    is_mr_prod1="1" is_mr_prod2="1" is_mr_prod3="1" is_souse1="1" is_souse2="1" is_heater="2">
  <places>
    <p1 x="30" y="30" type="2"/><p2 x="36" y="30" type="3"/><p3 x="44" y="30" type="4"/>
    <p4 x="50" y="30" type="5"/><p5 x="58" y="30" type="6"/><p6 x="64" y="30" type="7"/>
  </places></level1>)";

void BM_PSLevelMouseMove(benchmark::State& state)
{
    restaurant_bench::TWorldConfig config{kPirateShip};
    restaurant_bench::TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    restaurant_bench::TCurrentLevel current(kFullLevel, kPirateShip);
    TUserData::GetInstance()->mLevelData.mUpgMeatSt3 = 1;
    TPSScoreSys::Create()->Init();
    {
        auto level = std::make_unique<TPSLevel>();
        level->Update(kFrameStep); // the shift has begun
        state.counters["objects"] = double(level->GetObjects().size());
        int step = 0;
        const long allocationsBefore = bench::AllocationCount();
        for (auto _ : state)
        {
            // Across the kitchen and the tables, a new point every call.
            const TPoint point(40 + (step * 37) % 960, 120 + (step * 23) % 620);
            ++step;
            benchmark::DoNotOptimize(level->OnMouseMove(point));
        }
        state.counters["allocs/call"] =
            double(bench::AllocationCount() - allocationsBefore) / double(state.iterations());
    }
    TPSScoreSys::Delete();
}
BENCHMARK(BM_PSLevelMouseMove)->Unit(benchmark::kMicrosecond);

} // namespace
