// The pirate ship's arrival queue, on the pirate ship's own files (run from the asset folder, as
// `make bench` does):
//  - BM_PSQueueFrame: a queue frame with 4 waiting pairs in the row and a car guest at the
//    window: every party and the car updated, then the overlay drawn on a headless screen.
//  - BM_PSPairArrival: one forced arrival of a pair from the level's guest lines: the party,
//    both guests with their configuration and pictures, the row made room (target: 2 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "support/alloc_counter.h"
#include "support/ps_play_doubles.h"
#include "support/restaurant_scene.h"

using namespace VT51;

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;
constexpr int kPairs = 4;

// Pairs due at once, and a car due at the start.
constexpr const char* kPairsLevel = R"(<level><line1>
    <customer1 type="1" color="1" count="2" order_1="5" abs_time="1"/><customer2 color="2" order_1="2" abs_time="1"/>
    <customer3 type="1" color="3" count="2" order_1="8" abs_time="2"/><customer4 color="4" order_1="4" abs_time="2"/>
    <customer5 type="2" color="5" count="2" order_1="5" abs_time="3"/><customer6 color="1" order_1="3" abs_time="3"/>
    <customer7 type="2" color="2" count="2" order_1="5" abs_time="4"/><customer8 color="3" order_1="2" abs_time="4"/>
    </line1><line7><customer1 type="1" color="3" order_1="2" order_2="5" abs_time="1"/></line7></level>)";

// The pairs' level as the current one, and the level stand-in.
class TPairsLevel : public restaurant_bench::TCurrentLevel
{
public:
    TPairsLevel() : TCurrentLevel(kPairsLevel, restaurant_bench::kPirateShip) {}

private:
    ps_test::TPSLevelDouble mLevelDouble;
};

void BM_PSQueueFrame(benchmark::State& state)
{
    restaurant_bench::TWorldConfig pirateShip(restaurant_bench::kPirateShip);
    restaurant_bench::TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    TPairsLevel level;
    TPSCustomerQueue queue;
    queue.ForceCustomer(kPairs);
    // The car drives up, the guests have appeared; then no more arrivals, moods stand still.
    for (int frame = 0; frame < 120; ++frame)
    {
        queue.Update(kFrameStep);
        screen.Frame();
    }
    queue.SetCustomersDenyDecreaseMood(true);
    queue.mLocked = true;
    const long allocationsBefore = bench::AllocationCount();
    for (auto _ : state)
    {
        queue.Update(kFrameStep);
        screen.Frame();
    }
    int waiting = 0;
    for (int place = 0; place < queue.GetPlaceCount(); ++place)
        waiting += queue.GetGroup(place) ? 1 : 0;
    state.counters["parties"] = waiting;
    state.counters["car"] = queue.GetCar() ? 1 : 0;
    state.counters["allocations"] = double(bench::AllocationCount() - allocationsBefore);
}
BENCHMARK(BM_PSQueueFrame)->Unit(benchmark::kMillisecond);

void BM_PSPairArrival(benchmark::State& state)
{
    restaurant_bench::TWorldConfig pirateShip(restaurant_bench::kPirateShip);
    restaurant_bench::TScreen screen;
    TPairsLevel level;
    // The previous arrival's queue stays until the next has come, as guests of the same types
    // stand in a level: their pictures stay decoded.
    std::unique_ptr<TPSCustomerQueue> previous;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto queue = std::make_unique<TPSCustomerQueue>();
        state.ResumeTiming();
        queue->ForceCustomer(1);
        state.PauseTiming();
        previous = std::move(queue);
        state.ResumeTiming();
    }
    const TPSCustomerGroup* party = previous ? previous->GetGroup(0) : nullptr;
    state.counters["members"] = party ? double(party->GetCustomers().size()) : 0.0;
}
BENCHMARK(BM_PSPairArrival)->Unit(benchmark::kMillisecond);

} // namespace
