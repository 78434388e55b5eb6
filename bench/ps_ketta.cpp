// The pirate-ship heroine's per-frame order hints, on the pirate ship's own files (run from the
// asset folder, as `make bench` does):
//  - BM_PSKettaOrdersBlink: SetOrdersBlink with 7 serving targets (6 tables whose guests show
//    their orders, and the drive-up window) and 20 queued taps, a dish and a cola in hand: the
//    plan played through once per ordering place (target: well under 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "pirateship/sim/carplace.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/scoresys.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/tablelist.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "support/alloc_counter.h"
#include "support/ps_play_doubles.h"
#include "support/restaurant_scene.h"

using namespace VT51;
using restaurant_bench::kPirateShip;

namespace {

constexpr int kTables = 6;
constexpr int kQueuedTaps = 20;
constexpr float kFrameStep = 1.0f / 60.0f;
// What the guests order: dishes, drinks and a dessert, one each.
constexpr int kOrders[kTables] = {1011100, 1100100, 5, 6, 2021100, 9};

// Offers one item; what a counter place or a supply does for the heroine.
class TOffer : public TPSGameObject
{
public:
    explicit TOffer(int code) { mItem.code = code; }
    int GetObjectID() const override { return kPsObjectItemPlace; }
};

void BM_PSKettaOrdersBlink(benchmark::State& state)
{
    restaurant_bench::TWorldConfig config{kPirateShip};
    restaurant_bench::TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    ps_test::TPSLevelDouble level;
    TUserData::Create(nullptr, nullptr);
    TPSScoreSys::Create()->Init();
    TPSKitchenProcessor::Create();
    TPSPlaceHolder::Create();
    {
        std::vector<std::unique_ptr<TPSCustomerPlace>> tables;
        for (int number = 1; number <= kTables; ++number)
        {
            tables.push_back(std::make_unique<TPSCustomerPlace>());
            tables.back()->SetColor(number % 7);
            tables.back()->SetNumber(number);
        }
        for (int number = 1; number <= kTables; ++number)
        {
            TPSCustomerPlace& table = *tables[size_t(number - 1)];
            table.Init(kTables, number);
            TPSPlaceHolder::GetInstance()->AddPlace(&table);
            auto* guest = new TPSCustomer();
            guest->SetCustomerType(0);
            guest->SetColor(number % 6 + 1); // another colour than the table's
            guest->SetOrder(kOrders[number - 1]);
            guest->Init();
            guest->SetState(0);
            guest->SetNoMoodLoss(true);
            table.SetCustomer(guest);
        }
        // Settle: the guests read the menu and order.
        for (int frame = 0; frame < 60 * 5; ++frame)
            for (auto& table : tables)
                table->Update(kFrameStep);
        TPSCarPlace window(nullptr);
        TPSKetta ketta;
        for (auto& table : tables)
            ketta.AddCustomerPlace(table.get());
        ketta.AddCustomerPlace(&window);
        ketta.SetCarWindow(&window);
        ketta.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo{0, 0, 1100, 0, 0});
        ketta.GetHand(TPSKetta::kLeft)->SetItem(TPSItemInfo{0, 0, 5, 0, 0});
        TOffer rightPart(10000), sauce(1000000), ice(10);
        TPSGameObject* plan[] = {&rightPart, tables[0].get(), &sauce, &ice, tables[3].get()};
        for (int tap = 0; tap < kQueuedTaps; ++tap)
            ketta.AddObject(plan[tap % 5]);
        long allocations = 0;
        for (auto _ : state)
        {
            const long before = bench::AllocationCount();
            ketta.SetOrdersBlink();
            allocations += bench::AllocationCount() - before;
        }
        state.counters["allocations_per_call"] = double(allocations) / double(std::max<int64_t>(1, state.iterations()));
        int ordering = 0;
        for (auto& table : tables)
            ordering += table->GetItem().code != 0 ? 1 : 0;
        state.counters["ordering_tables"] = ordering;
        ketta.DropChain();
    }
    TPSPlaceHolder::Destroy();
    TPSKitchenProcessor::Destroy();
    TPSScoreSys::Delete();
    TUserData::Delete();
    TStatistics::Delete();
}
BENCHMARK(BM_PSKettaOrdersBlink)->Unit(benchmark::kMicrosecond);

} // namespace
