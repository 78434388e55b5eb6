// The apprentice's choice of his next preparation (run from the asset folder, as `make bench`
// does): a log ride level with every upgrade bought, six seats and ten open orders; he is idle
// with working time left, so every idle frame of his runs this choice.
//  - BM_ApprenticePrepareQueue: one PrepareQueue over the level's object list (the queue it
//    builds is dropped after each call). Counters: the level's objects, the open orders, and the
//    heap allocations per call (the orders he weighs allocate none; queueing what he chose does).
//  - BM_ApprenticeIdlePlanning: the same choice when nothing can be prepared (every order's
//    products already held or made), as on each idle frame at home: heap allocations per call
//    (target 0).
#include <benchmark/benchmark.h>

#include <memory>

#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/stringtable.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/play/apprentice.h"
#include "restaurant/play/level.h"
#include "restaurant/play/scoresys.h"
#include "support/alloc_counter.h"
#include "support/restaurant_scene.h"
#include "toolkit/audiomanager.h"
#include "toolkit/timer.h"

using namespace VT51;
using restaurant_bench::TLogRide;

namespace {

constexpr const char* kLevel = R"(<level1 level_time="300" goal="100" expert="200" apprentice_points="10"><places>
  <p x="20" y="12" type="2"/><p x="24" y="12" type="3"/><p x="28" y="12" type="4"/>
  <p x="32" y="12" type="5"/><p x="36" y="12" type="6"/><p x="40" y="12" type="7"/></places></level1>)";

constexpr eProduct kOrders[][3] = {
    {kProductCoffee},
    {kProductBreadForMeat, kProductCutlet},
    {kProductBreadForMeat, kProductMeat},
    {kProductPotato},
    {kProductBreadForSoup, kProductSoupClam},
    {kProductBreadForSoup, kProductSoupTomato},
    {kProductDessert},
    {kProductSnack},
    {kProductCutlet, kProductSouseWhite},
    {kProductMeat, kProductSouseRed},
};

class TLevelScene
{
public:
    TLevelScene()
    {
        auto* strings = new TStringTable; // the platform owns it
        new TPlatform(new TPlatformData(nullptr, nullptr, strings));
        mLogRide = std::make_unique<TLogRide>();
        strings->LoadStringTable("strings.xml");
        TUserData::Create(nullptr, nullptr);
        GetShellLink().currentWorld = restaurant_bench::kLogRide;
        GetShellLink().gameTimer = &mTimer;
        TAudioManager::Create();
        mDocument.Parse(kLevel);
        mPath.Parse(Floor().c_str());
        TUserData* progress = TUserData::GetInstance();
        progress->mLevelElement = mDocument.FirstChildElement();
        progress->mPathElement = mPath.FirstChildElement();
        progress->mWorld = restaurant_bench::kLogRide;
        progress->mLevelTime = progress->mLevelTimeLeft = 300.0f;
        // Every piece of equipment the log ride has.
        for (int TLevelData::*upgrade : TLevelData::kUpgrades)
            progress->mLevelData.*upgrade = 1;
        TLRScoreSys::Create();
        mLevel = std::make_unique<TLRLevel>();
        for (const auto& products : kOrders)
            TLRCookingManager::m_this->AddOrder(TLROrder(products[0], products[1], products[2]));
        progress->mLevelData.mApprenticeActive = true;
    }
    ~TLevelScene()
    {
        mLevel.reset();
        TLRScoreSys::Delete();
        TAudioManager::Delete();
        TUserData::Delete();
        mLogRide.reset();
        delete TPlatform::GetInstance();
    }

    TLRLevel& Level() { return *mLevel; }

private:
    // The rows 10 to 30 of the room, all walkable.
    static std::string Floor()
    {
        std::string grid = "<path>";
        for (int row = 10; row <= 30; ++row)
            for (int column = 0; column < 70; ++column)
                grid += "<c x=\"" + std::to_string(column) + "\" y=\"" + std::to_string(row) + "\"/>";
        return grid + "</path>";
    }

    TTimer mTimer;
    std::unique_ptr<TLogRide> mLogRide;
    TiXmlDocument mDocument;
    TiXmlDocument mPath;
    std::unique_ptr<TLRLevel> mLevel;
};

// One PrepareQueue per iteration. With nothing to prepare, every open order's products are in
// the heroine's hand: he plans and walks home, as on every idle frame at home; otherwise what he
// queues is dropped after each call.
void MeasurePlanning(benchmark::State& state, bool nothingToPrepare)
{
    restaurant_bench::TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    TLevelScene scene;
    TLRApprentice* apprentice = scene.Level().GetApprentice();
    if (nothingToPrepare)
    {
        for (const TLROrder& order : TLRCookingManager::m_this->GetOrders())
            for (eProduct product : order.GetProducts())
                apprentice->GetKetta()->Hand(0).AddToOrder(product);
        apprentice->PrepareQueue(); // his walk home starts
    }
    const long allocationsBefore = bench::AllocationCount();
    for (auto _ : state)
    {
        apprentice->PrepareQueue();
        benchmark::DoNotOptimize(apprentice->GetQueue().size());
        if (!nothingToPrepare)
            apprentice->FalseCheckpoint();
    }
    state.counters["objects"] = double(scene.Level().GetObjects().size());
    state.counters["orders"] = double(TLRCookingManager::m_this->GetOrders().size());
    state.counters["queued"] = double(apprentice->GetQueue().size());
    state.counters["allocations_per_call"] =
        benchmark::Counter(double(bench::AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}

void BM_ApprenticePrepareQueue(benchmark::State& state)
{
    MeasurePlanning(state, false);
}
BENCHMARK(BM_ApprenticePrepareQueue)->Unit(benchmark::kMicrosecond);

void BM_ApprenticeIdlePlanning(benchmark::State& state)
{
    MeasurePlanning(state, true);
}
BENCHMARK(BM_ApprenticeIdlePlanning)->Unit(benchmark::kMicrosecond);

} // namespace
