// The restaurant guests' cost per frame, on the log ride's own files (run from the asset folder,
// as `make bench` does):
//  - BM_GuestsFrame: a level at its busiest, 6 guests seated at the 6 seats waiting for their
//    dishes with their bubbles shown and 6 guests waiting in line: every seat and line guest
//    updated, then the overlay drawn on a headless screen (target: 2 ms of CPU per frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "progress/statistics.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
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
    guest->SetOrder(TLROrder(PRODUCT_SOUP_CLAM, PRODUCT_BREAD_FOR_SOUP));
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
