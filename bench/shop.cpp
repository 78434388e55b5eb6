// The shop between levels in the whole game, run through the game's own hooks from the asset
// folder (as `make bench` does), headless on the software renderer at 1024 x 768:
//  - BM_ShopBuildToFirstFrame: from the main menu with the log ride's level 13 selected, the shop
//    window opened: the frame that builds the shop (the dimmed restaurant, the room objects, the
//    upgrade list) and draws it first (target: under 150 ms), the whole way from the window's
//    opening, the longest frame of the fade-in and the teardown (the frame that deletes the shop
//    on the way to the main menu).
//  - BM_ShopIdleFrame: one frame of the shop standing open, nothing touched: the list's and the
//    room objects' update, the texts (no layout while they are unchanged), the overlay's sort and
//    the draw, as one application tick. Engine CPU per frame (microseconds) and heap allocations
//    per frame (target 0).
#include <benchmark/benchmark.h>

#include "shop/shoploop.h"
#include "support/game_session.h"
#include "support/level_bench.h"

using namespace VT51;
using game_bench::TGameSession;

namespace {

// The log ride's third level: its shop sells from the earnings of the two before it.
constexpr unsigned kLevel = 13;
constexpr int kFrames = 600;
constexpr const char* kOpenShop = "SwapToModal('scripts/sh_shop_loop.lua')";
constexpr const char* kToMainMenu = "ToMenu()";

TSHShopLoop* Shop()
{
    TWindow* window = game_bench::Find("shshoploop");
    return window ? window->GetCast<TSHShopLoop>() : nullptr;
}

bool ShopBuilt()
{
    TSHShopLoop* shop = Shop();
    return shop && shop->GetList() != nullptr;
}

bool ToShopLevel(TGameSession& game)
{
    if (!game_bench::ToLevelSelected(game, kLevel, "sh_panel_"))
        return false;
    // Some earnings to spend: the best scores of the two levels before.
    for (unsigned level : {kLevel - 2, kLevel - 1})
        TUserData::GetInstance()->Mode().mLevels[level].mLevelHighScore = 400;
    return true;
}

void BM_ShopBuildToFirstFrame(benchmark::State& state)
{
    game_bench::MeasureLevelStart(state, ToShopLevel, kOpenShop, kToMainMenu, ShopBuilt);
}
BENCHMARK(BM_ShopBuildToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ShopIdleFrame(benchmark::State& state)
{
    TGameSession game;
    if (!ToShopLevel(game))
    {
        state.SkipWithError("the game did not reach the main menu");
        return;
    }
    RunScriptCommand(kOpenShop);
    game.RestartClock();
    while (!(ShopBuilt() && !Shop()->IsShowing()) && game.InTime())
        game_bench::Frames(game, 1);
    if (!ShopBuilt())
    {
        state.SkipWithError("the shop was not built");
        return;
    }
    // The fly-in message has gone.
    game_bench::Frames(game, 200);
    game_bench::TFrameMeter meter(game);
    for (auto _ : state)
    {
        SDL_Delay(game_bench::kFrameMs);
        meter.Frame(state, game);
    }
    meter.Report(state);
    state.counters["cpu_us"] = state.counters["cpu_ms"] * 1000.0;
}
BENCHMARK(BM_ShopIdleFrame)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

} // namespace
