// The pirate ship's apprentice, on the pirate ship's own files (run from the asset folder, as
// `make bench` does):
//  - BM_PSApprenticeIdleFrame: one frame of an apprentice on duty at home with nothing he can do:
//    six orders in the kitchen list, every station busy, so every frame plans afresh (the
//    PrepareQueue path) and finds nothing. Reported in microseconds per frame.
#include <benchmark/benchmark.h>

#include <list>

#include "pirateship/sim/apprentice.h"
#include "pirateship/sim/kitchenorders.h"
#include "support/alloc_counter.h"
#include "support/restaurant_scene.h"

using namespace VT51;

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;
constexpr const char* kLevel = "<level/>";

// A busy kitchen object: never ready, covers nothing.
class TBusyObject : public TPSGameObject
{
public:
    bool IsAIReady() override { return false; }
};

void BM_PSApprenticeIdleFrame(benchmark::State& state)
{
    restaurant_bench::TWorldConfig pirateShip(restaurant_bench::kPirateShip);
    restaurant_bench::TScreen screen;
    restaurant_bench::TCurrentLevel level(kLevel, restaurant_bench::kPirateShip);
    TPSKitchenProcessor::Create();
    for (int code : {1100, 10100, 20100, 5, 6, 11100})
        TPSKitchenProcessor::GetInstance()->AddOrder(code);

    TBusyObject raw, mainLeft1, mainLeft2, mainRight1, mainRight2, mainRight3, colaLeft, colaRight, ketta;
    TPSKettaApprentice helper;
    for (int y = 0; y < TWalkGrid::kRows; ++y)
        for (int x = 0; x < TWalkGrid::kColumns; ++x)
            helper.WalkGrid().SetWalkable({x, y}, true);
    helper.mRawLeft1 = helper.mRawRight1 = helper.mBatter = &raw;
    helper.mMainLeft1 = &mainLeft1;
    helper.mMainLeft2 = &mainLeft2;
    helper.mMainRight1 = &mainRight1;
    helper.mMainRight2 = &mainRight2;
    helper.mMainRight3 = &mainRight3;
    helper.mColaLeft = &colaLeft;
    helper.mColaRight = &colaRight;
    helper.mKetta = &ketta;
    helper.UpgradeShift();
    TUserData::GetInstance()->mLevelData.mApprenticeActive = true;
    // He walks in and stands at home.
    for (int frame = 0; frame < 2000 && !(helper.GetState() == TPSKettaApprentice::STATE_STAND &&
                                          helper.GetPosition() == TWalkGrid::CalcNetToScreen(TPSKettaApprentice::kHomeCell));
         ++frame)
        helper.Update(kFrameStep);

    const TVec2 home = TWalkGrid::CalcNetToScreen(TPSKettaApprentice::kHomeCell);
    if (helper.GetPosition() != home)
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
