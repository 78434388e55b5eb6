// The pirate ship's apprentice, on the pirate ship's own files (run from the asset folder, as
// `make bench` does):
//  - BM_PSApprenticeIdleFrame: one frame of an apprentice on duty at home with nothing he can do:
//    six orders in the kitchen list, every station busy, so every frame plans afresh (the
//    PrepareQueue path) and finds nothing. Reported in microseconds per frame.
#include <benchmark/benchmark.h>

#include <list>

#include "pirateship/sim/kitchenorders.h"
#include "support/alloc_counter.h"
#include "support/ps_idle_apprentice.h"
#include "support/restaurant_scene.h"

using namespace VT51;

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;
constexpr const char* kLevel = "<level/>";

void BM_PSApprenticeIdleFrame(benchmark::State& state)
{
    restaurant_bench::TWorldConfig pirateShip(restaurant_bench::kPirateShip);
    restaurant_bench::TScreen screen;
    restaurant_bench::TCurrentLevel level(kLevel, restaurant_bench::kPirateShip);
    TPSKitchenProcessor::Create();
    ps_test::TIdleApprenticeKitchen kitchen;
    TPSKettaApprentice& helper = kitchen.Helper();
    helper.UpgradeShift();
    // He walks in and stands at home.
    if (!kitchen.WalkHome(kFrameStep))
    {
        state.SkipWithError("he did not reach home");
        TPSKitchenProcessor::Destroy();
        return;
    }
    // Frames of no time: the shift never runs out however many iterations the library runs,
    // and every one still plans, searches the way home and turns.
    const long allocationsBefore = bench::AllocationCount();
    for (auto _ : state)
        helper.Update(0.0f);
    state.counters["queued"] = double(helper.GetQueue().size());
    state.counters["on_duty"] = TUserData::GetInstance()->mLevelData.mApprenticeActive ? 1 : 0;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(double(bench::AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
    TPSKitchenProcessor::Destroy();
}
BENCHMARK(BM_PSApprenticeIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
