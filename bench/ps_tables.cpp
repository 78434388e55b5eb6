// The pirate-ship guests' cost per frame, on the pirate ship's own files (run from the asset
// folder, as `make bench` does):
//  - BM_PSTablesFrame: a level at its busiest, 6 guests seated at the 6 tables and 4 pairs
//    waiting in the row: every table (with its guest) and every party updated, then the overlay
//    drawn on a headless screen (target: 1 ms of CPU per frame).
//  - BM_PSDragOverTables: one finger move of a grabbed pair over the 6 tables, 4 of them taken:
//    the held member moved between the two tables of the free pair (target: well under 1 ms).
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ox/drawspec.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/party.h"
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
constexpr int kWaitingPairs = 4;
constexpr float kFrameStep = 1.0f / 60.0f;

TPSCustomer* NewGuest(int type, int color)
{
    auto* guest = new TPSCustomer();
    guest->SetCustomerType(type);
    guest->SetColor(color);
    guest->SetOrder(5);
    guest->Init();
    guest->SetState(0);
    guest->SetNoMoodLoss(true); // the frame stays the same however long the run
    return guest;
}

// The pirate ship's deck: its 6 tables in the level's order, guests at some of them, and pairs
// waiting in the row; the level's singletons for the life of the scene.
class TDeck
{
public:
    explicit TDeck(const std::vector<int>& taken)
    {
        TUserData::Create(nullptr, nullptr);
        TPSScoreSys::Create()->Init();
        TPSKitchenProcessor::Create();
        TPSPlaceHolder::Create();
        for (int number = 1; number <= kTables; ++number)
        {
            mTables.push_back(std::make_unique<TPSCustomerPlace>());
            mTables.back()->SetColor(number % 7);
            mTables.back()->SetNumber(number);
        }
        for (int number = 1; number <= kTables; ++number)
        {
            mTables[size_t(number - 1)]->Init(kTables, number);
            TPSPlaceHolder::GetInstance()->AddPlace(mTables[size_t(number - 1)].get());
        }
        for (int number : taken)
            // Another colour than the table's: no colour-match reaction holds the guest.
            mTables[size_t(number - 1)]->SetCustomer(NewGuest(number % 6, number % 6 + 1));
        TPSPlaceHolder::GetInstance()->UpdateCustomerLinks();
        for (int pair = 0; pair < kWaitingPairs; ++pair)
        {
            auto party = std::make_unique<TPSCustomerGroup>();
            for (auto& table : mTables)
                party->AddCustomerPlace(table.get());
            party->AddCustomer(NewGuest(pair, pair + 1));
            party->AddCustomer(NewGuest(pair + 1, pair + 2));
            party->SetQueuePosition(TVec2(100.0f + 90.0f * float(pair), 620.0f));
            mParties.push_back(std::move(party));
        }
        // Settle: the row has appeared, the seated guests read the menu and order.
        for (int frame = 0; frame < 60 * 5; ++frame)
            Update();
    }
    ~TDeck()
    {
        mParties.clear();
        mTables.clear();
        TPSPlaceHolder::Destroy();
        TPSKitchenProcessor::Destroy();
        TPSScoreSys::Delete();
        TUserData::Delete();
        TStatistics::Delete();
    }
    TDeck(const TDeck&) = delete;
    TDeck& operator=(const TDeck&) = delete;

    void Update()
    {
        for (auto& table : mTables)
            table->Update(kFrameStep);
        for (auto& party : mParties)
            party->Update(kFrameStep);
    }
    TPSCustomerPlace& Table(int number) { return *mTables[size_t(number - 1)]; }
    TPSCustomerGroup& Party(int index) { return *mParties[size_t(index)]; }
    TPSCustomerPlace* TableUnder(const TPoint& point)
    {
        for (auto& table : mTables)
            if (table->HitTestBBoxSitting(point))
                return table.get();
        return nullptr;
    }
    TPoint OnTable(int number)
    {
        const TVec2& chair = Table(number).GetChairPosition();
        return TPoint(int(chair.x), int(chair.y) - 40);
    }

private:
    std::vector<std::unique_ptr<TPSCustomerPlace>> mTables;
    std::vector<std::unique_ptr<TPSCustomerGroup>> mParties;
};

// The pirate ship's files, a headless screen and the level stand-in, for one benchmark.
struct TPirateShipGround
{
    restaurant_bench::TWorldConfig config{kPirateShip};
    restaurant_bench::TScreen screen;
    ps_test::TPSLevelDouble level;

    // False, with the benchmark skipped, without a headless GL context.
    bool Ready(benchmark::State& state)
    {
        if (!screen.Valid())
            state.SkipWithError("no headless GL context");
        return screen.Valid();
    }
};

void BM_PSTablesFrame(benchmark::State& state)
{
    TPirateShipGround ground;
    if (!ground.Ready(state))
        return;
    TDeck deck({1, 2, 3, 4, 5, 6});
    long updateAllocations = 0;
    for (auto _ : state)
    {
        const long before = bench::AllocationCount();
        deck.Update();
        updateAllocations += bench::AllocationCount() - before;
        ground.screen.Frame();
    }
    // The objects' own: the drawing's are the renderer's.
    state.counters["allocations_per_update"] =
        double(updateAllocations) / double(std::max<int64_t>(1, state.iterations()));
    int waiting = 0;
    for (int number = 1; number <= kTables; ++number)
        waiting += deck.Table(number).GetCustomer() && deck.Table(number).GetCustomer()->GetState() == 11 ? 1 : 0;
    state.counters["waiting_for_order"] = waiting;
    state.counters["sprites"] = double(TSpriteHolder::GetInstance()->GetSprites().size());
}
BENCHMARK(BM_PSTablesFrame)->Unit(benchmark::kMillisecond);

void BM_PSDragOverTables(benchmark::State& state)
{
    TPirateShipGround ground;
    if (!ground.Ready(state))
        return;
    TDeck deck({1, 2, 5, 6});
    TPSCustomerGroup& party = deck.Party(0);
    TPSCustomer* held = party.GetCustomers()[0];
    const TPoint grab(int(held->GetPosition().x), int(held->GetPosition().y) - 50);
    party.OnMouseMove(grab, nullptr);
    if (!party.HitTest(grab, TDrawSpec()))
    {
        state.SkipWithError("the first waiting pair was not under the finger");
        return;
    }
    party.OnMouseDown();
    const TPoint points[] = {deck.OnTable(3), deck.OnTable(4)};
    int move = 0;
    long moveAllocations = 0;
    for (auto _ : state)
    {
        const TPoint& point = points[move++ % 2];
        const long before = bench::AllocationCount();
        party.OnMouseMove(point, deck.TableUnder(point));
        moveAllocations += bench::AllocationCount() - before;
        state.PauseTiming();
        ground.screen.Frame();
        glFinish(); // the rasteriser's threads are done before the next move is timed
        state.ResumeTiming();
    }
    state.counters["allocations_per_move"] = double(moveAllocations) / double(std::max<int64_t>(1, state.iterations()));
    state.counters["target_tables"] = double(party.GetTargetPlaces().size());
    party.OnMouseUp();
}
// A fixed count: the untimed drawing of each move would otherwise make the run last for ages.
BENCHMARK(BM_PSDragOverTables)->Unit(benchmark::kMicrosecond)->Iterations(400);

} // namespace
