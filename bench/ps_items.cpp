// The pirate-ship item pictures' costs, on the pirate ship's own files (run from the asset
// folder, as `make bench` does):
//  - BM_PSItemsBuild: the 60 item pictures of a busy level (hands, bubbles, holders, places),
//    each fetching its 27 textures and making its seven hidden sprites and its quality heart.
//  - BM_PSItemSetDish: one dish shown on an item that was cleared: the part pictures found by
//    division and their textures swapped in (no allocation).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "pirateship/sim/item.h"
#include "support/alloc_counter.h"
#include "support/restaurant_scene.h"
#include "toolkit/quality.h"
#include "toolkit/storage.h"

using restaurant_bench::kPirateShip;
using restaurant_bench::TScreen;
using restaurant_bench::TWorldConfig;

namespace {

constexpr int kItems = 60;

TPSItemInfo Dish(int code)
{
    TPSItemInfo item;
    item.code = code;
    item.quality = 3;
    return item;
}

void BM_PSItemsBuild(benchmark::State& state)
{
    TWorldConfig pirateShip(kPirateShip);
    TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    std::vector<std::unique_ptr<TPSItem>> items;
    items.reserve(kItems);
    for (auto _ : state)
    {
        for (int i = 0; i < kItems; ++i)
            items.push_back(std::make_unique<TPSItem>());
        benchmark::DoNotOptimize(items.data());
        state.PauseTiming();
        items.clear();
        TStorage<TFxQuality>::DestroyAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PSItemsBuild)->Unit(benchmark::kMillisecond);

void BM_PSItemSetDish(benchmark::State& state)
{
    TWorldConfig pirateShip(kPirateShip);
    TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    TPSItem item;
    const TPSItemInfo empty;
    const TPSItemInfo dish = Dish(2021100);
    const long allocationsBefore = VT51::bench::AllocationCount();
    for (auto _ : state)
    {
        item.SetItem(empty);
        benchmark::DoNotOptimize(item.SetItem(dish));
    }
    state.counters["allocations"] = double(VT51::bench::AllocationCount() - allocationsBefore);
}
BENCHMARK(BM_PSItemSetDish)->Unit(benchmark::kMicrosecond);

} // namespace
