// The restaurant guests' cost per frame, on the log ride's own files (run from the asset folder,
// as `make bench` does):
//  - BM_GuestsFrame: a level at its busiest, 6 guests seated at the 6 seats waiting for their
//    dishes with their bubbles shown and 6 guests waiting in line: every seat and line guest
//    updated, then the overlay drawn on a headless screen (target: 2 ms of CPU per frame).
//  - BM_PartyArrival: one forced arrival of a party of two from a level's guest line: the
//    party, both guests with their configuration and pictures, the line made room (target: 2 ms).
//  - BM_DragOverTables: one drag move of a party over the tables, with 3 parties waiting and 12
//    guests seated: the grabbed guest moved between the two seats of the previewed table
//    (target: 1 ms).
//  - BM_DragAcrossTableEdge: the same party moved onto the free table and off it, so that its
//    guests switch pictures at every move (target: 1 ms).
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "progress/statistics.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/guests/placeholder.h"
#include "support/restaurant_scene.h"
#include "toolkit/curveeffects.h"

using namespace VT51;

namespace {

constexpr int kSeats = 6;
constexpr int kInLine = 6;
constexpr float kFrameStep = 1.0f / 60.0f;

std::unique_ptr<TLRCustomer> NewGuest(int kind, eCustomerColor color)
{
    auto guest = std::make_unique<TLRCustomer>();
    guest->SetCustomerType(kind);
    guest->SetColor(color);
    guest->SetOrder(TLROrder(kProductSoupClam, kProductBreadForSoup));
    guest->Init();
    guest->SetState(0);
    guest->SetDenyDecreaseMood(true); // the frame stays the same however long the run
    return guest;
}

void BM_GuestsFrame(benchmark::State& state)
{
    restaurant_bench::TLogRide logRide;
    restaurant_bench::TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    TLRPlaceHolder::Create();
    std::vector<std::unique_ptr<TLRCustomerPlace>> seats;
    for (int number = 1; number <= kSeats; ++number)
    {
        seats.push_back(std::make_unique<TLRCustomerPlace>());
        seats.back()->SetColor(eCustomerColor(number % 7));
        seats.back()->SetNumber(number);
    }
    for (int number = 1; number <= kSeats; ++number)
    {
        seats[size_t(number - 1)]->Init(kSeats, number);
        TLRPlaceHolder::mInstance->AddPlace(seats[size_t(number - 1)].get());
    }
    for (int number = 1; number <= kSeats; ++number)
    {
        // Another colour than the seat's: no colour-match reaction holds the guest at the start.
        std::unique_ptr<TLRCustomer> guest = NewGuest(number % 6, eCustomerColor(number % 6 + 1));
        guest->SetState(2);
        seats[size_t(number - 1)]->SetCustomer(guest.release());
    }
    std::vector<std::unique_ptr<TLRCustomer>> line;
    for (int i = 0; i < kInLine; ++i)
    {
        line.push_back(NewGuest(i, eCustomerColor(i % 7)));
        line.back()->SetPosition(TVec2(80.0f + 40.0f * float(i), 600.0f));
        line.back()->SetLayer(500 + 10 * i);
    }
    TLRPlaceHolder::mInstance->UpdateCustomerLinks();
    // Settle: read the menus, order, show the bubbles; the line has appeared.
    for (int frame = 0; frame < 60 * 5; ++frame)
    {
        for (auto& seat : seats)
            seat->Update(kFrameStep);
        for (auto& guest : line)
            guest->Update(kFrameStep);
    }
    for (auto _ : state)
    {
        for (auto& seat : seats)
            seat->Update(kFrameStep);
        for (auto& guest : line)
            guest->Update(kFrameStep);
        screen.Frame();
    }
    int waiting = 0;
    for (auto& seat : seats)
        waiting += seat->GetCustomer() && seat->GetCustomer()->GetState() == 11 ? 1 : 0;
    state.counters["waiting_for_dish"] = waiting;
    state.counters["sprites"] = double(TSpriteHolder::GetInstance()->GetSprites().size());
    line.clear();
    seats.clear();
    TLRPlaceHolder::Delete();
    TStorage<TVLFXHippieHeart>::DestroyAll();
    TStatistics::Delete();
}
BENCHMARK(BM_GuestsFrame)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Parties of two, all of them due at once.
constexpr const char* kPartiesLevel = R"(<level><line1>
    <customer1 type="1" color="1" count="2" order_1="5" abs_time="1" time="0"/><customer2 color="2" order_1="2" abs_time="1"/>
    <customer3 type="1" color="3" count="2" order_1="8" abs_time="2" time="0"/><customer4 color="4" order_1="4" abs_time="2"/>
    <customer5 type="2" color="5" count="2" order_1="5" abs_time="3" time="0"/><customer6 color="1" order_1="3" abs_time="3"/>
    <customer7 type="2" color="2" count="2" order_1="5" abs_time="4" time="0"/><customer8 color="3" order_1="2" abs_time="4"/>
    </line1></level>)";

// The progress singleton with the parties' level as the current one.
class TPartiesLevel : public restaurant_bench::TCurrentLevel
{
public:
    TPartiesLevel() : TCurrentLevel(kPartiesLevel, restaurant_bench::kLogRide) {}
};

void BM_PartyArrival(benchmark::State& state)
{
    restaurant_bench::TLogRide logRide;
    restaurant_bench::TScreen screen;
    TPartiesLevel level;
    // The previous arrival's party stays until the next has come, as guests of the same kinds
    // stand in a level: their pictures stay decoded.
    std::unique_ptr<TLRCustomerQueue> previous;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto queue = std::make_unique<TLRCustomerQueue>();
        state.ResumeTiming();
        queue->ForceCustomer(1);
        state.PauseTiming();
        previous = std::move(queue);
        state.ResumeTiming();
    }
    state.counters["guests"] = double(previous ? previous->GetGroup(0)->GetCustomers().size() : 0);
    previous.reset();
}
BENCHMARK(BM_PartyArrival)->Unit(benchmark::kMillisecond);

// A party of two held over the tables, with 3 parties waiting and 12 guests seated: seats 3 and 4
// are the one free table.
class TDragScene
{
public:
    static constexpr int kTableSeats = 14;
    static constexpr int kFreeSeat = 3;

    TDragScene()
    {
        TLRPlaceHolder::Create();
        for (int number = 1; number <= kTableSeats; ++number)
        {
            mSeats.push_back(std::make_unique<TLRCustomerPlace>());
            mSeats.back()->SetNumber(number);
        }
        for (int number = 1; number <= kTableSeats; ++number)
        {
            mSeats[size_t(number - 1)]->Init(kTableSeats, number);
            TLRPlaceHolder::mInstance->AddPlace(mSeats[size_t(number - 1)].get());
        }
        for (auto& seat : mSeats)
            mQueue.AddCustomerPlace(seat.get());
        for (int number = 1; number <= kTableSeats; ++number)
            if (number != kFreeSeat && number != kFreeSeat + 1)
                mSeats[size_t(number - 1)]->SetCustomer(NewGuest(number % 6, eCustomerColor(number % 6 + 1)).release());
        mQueue.ForceCustomer(3);
        for (int frame = 0; frame < 60; ++frame)
            mQueue.UpdateCustomers(kFrameStep);
    }
    ~TDragScene()
    {
        mQueue.OnMouseUp();
        TLRPlaceHolder::Delete();
        TStorage<TVLFXHippieHeart>::DestroyAll();
    }
    TDragScene(const TDragScene&) = delete;
    TDragScene& operator=(const TDragScene&) = delete;

    // Touches the guest of the party in place 1: false when it was not under the finger.
    bool Grab()
    {
        TLRCustomer* held = mQueue.GetGroup(0)->GetCustomers()[0];
        const TPoint grab(int(held->GetPosition().x), int(held->GetPosition().y) - 50);
        mQueue.OnMouseMove(grab);
        if (!mQueue.HitTest(grab))
            return false;
        mQueue.OnMouseDown();
        return true;
    }
    TPoint OnSeat(int number) const
    {
        const TVec2 chair = mSeats[size_t(number - 1)]->GetChairPosition();
        return TPoint(int(chair.x) + 40, int(chair.y) + 40);
    }
    TLRCustomerQueue& Queue() { return mQueue; }

private:
    std::vector<std::unique_ptr<TLRCustomerPlace>> mSeats;
    TLRCustomerQueue mQueue;
};

// The finger goes to and fro between two points, each move timed; the draw that sorts the
// overlay again after the move's layer changes is timed with it, the rest of the frame is not.
void DragToAndFro(benchmark::State& state, restaurant_bench::TScreen& screen, TDragScene& scene, TPoint first,
                  TPoint second)
{
    bool onFirst = false;
    for (auto _ : state)
    {
        onFirst = !onFirst;
        scene.Queue().OnMouseMove(onFirst ? first : second);
        state.PauseTiming();
        screen.Frame();
        glFinish(); // the rasteriser's threads are done before the next move is timed
        state.ResumeTiming();
    }
    state.counters["previewed_seats"] = double(scene.Queue().GetGroup(0)->GetPreviewPlaces().size());
}

// A log ride level with the party in place 1 grabbed; the finger then moves to and fro between
// the two points the scene gives.
template <class TPoints>
void DragGrabbedParty(benchmark::State& state, TPoints points)
{
    restaurant_bench::TLogRide logRide;
    restaurant_bench::TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    TPartiesLevel level;
    TDragScene scene;
    if (!scene.Grab())
    {
        state.SkipWithError("the party in place 1 was not under the finger");
        return;
    }
    const auto [first, second] = points(scene);
    DragToAndFro(state, screen, scene, first, second);
}

void BM_DragOverTables(benchmark::State& state)
{
    // Between the two seats of the free table: the grabbed guest changes seats in the preview.
    DragGrabbedParty(state, [](TDragScene& scene) {
        return std::pair(scene.OnSeat(TDragScene::kFreeSeat), scene.OnSeat(TDragScene::kFreeSeat + 1));
    });
}
// A fixed count: the untimed drawing of each frame would otherwise make the run last for ages.
BENCHMARK(BM_DragOverTables)->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_DragAcrossTableEdge(benchmark::State& state)
{
    // Onto the free table and off it again: both guests switch between standing and seated
    // pictures at every move.
    DragGrabbedParty(
        state, [](TDragScene& scene) { return std::pair(scene.OnSeat(TDragScene::kFreeSeat), TPoint(900, 700)); });
}
BENCHMARK(BM_DragAcrossTableEdge)->Unit(benchmark::kMicrosecond)->Iterations(400);

} // namespace
