// The stacker at its busiest (run from the asset folder, as `make bench` does), on a headless
// 1024 x 768 screen, in the haunted house's tutorial level with the tutorial over:
//  - BM_StUpdate: the level's update with 30 products falling and 20 stacked on the tray
//    (target under 0.5 ms), and its heap allocations per frame. Products that fell away are
//    replaced between frames, outside the measure.
//  - BM_StFrame: a play frame (update and the overlay's drawing; target under 2 ms of the main
//    thread's processor time) with the same products, five collected products flying to the
//    dish, three knocked-off products falling with their trails, a bomb's two star effects and a
//    heart carrying bonus seconds to the timer bar; what lands is replaced between frames.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "minigames/stacker/datakeys.h"
#include "minigames/stacker/fxfallimage.h"
#include "minigames/stacker/fxflyimage.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/product.h"
#include "progress/datacontainer.h"
#include "support/alloc_counter.h"
#include "support/minigame_scene.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr int kHauntedHouse = 3;
constexpr int kLevelInWorld = 3;
constexpr size_t kFalling = 30;
constexpr size_t kStacked = 20;
constexpr size_t kFlights = 5;
constexpr size_t kThrown = 3;

// The haunted house's tutorial level of the stacker; stacks never complete and the level makes
// no stream of its own: the benchmark keeps the counts.
class TStackerScene : public minigame_bench::TMinigameScene
{
public:
    TStackerScene() : TMinigameScene(kHauntedHouse, kLevelInWorld, "config/minigame_stacker")
    {
        TDataContainer* data = TDataContainer::GetInstance();
        data->SetFloat(stkeys::kTimerPosX, 40.0f);
        data->SetFloat(stkeys::kTimerPosY, 20.0f);
        data->SetFloat(stkeys::kDishPosX, 900.0f);
        data->SetFloat(stkeys::kDishPosY, 120.0f);
        TiXmlElement* rules =
            TResourceManager::GetInstance()->GetXml("config/minigame_stacker/level302.xml")->FirstChildElement();
        rules->SetAttribute("diff_products_required", "99");
        rules->SetAttribute("same_products_required", "99");
        rules->SetAttribute("product_delay_start", "9999,9999");
        rules->SetAttribute("product_delay_finish", "9999,9999");
        rules->SetAttribute("time", "9999");
    }
};

// Products above the screen in a grid, clear of the heroine's stack at the left end.
void TopUpFalling(TVLStackerLevel& level)
{
    for (size_t i = level.GetFallingProducts().size(); i < kFalling; ++i)
        level.CreateProduct(level.GetGoodProducts()[i % 2], false,
                            TVec2(320.0f + 100.0f * float(i % 6), -60.0f - 90.0f * float(i / 6)));
}

// A stack built as the player builds it: each product dropped onto the top and caught.
bool Stack(TVLStackerLevel& level)
{
    for (size_t i = 0; i < kStacked; ++i)
    {
        const TFRect area = level.GetCatchPoly().GetBoundingBox();
        level.CreateProduct(level.GetGoodProducts()[i % 2], false,
                            TVec2((area.left + area.right) * 0.5f, area.top - 40.0f));
        for (int frame = 0; frame < 100 && level.GetPlate().size() == i; ++frame)
            level.Update(0.016f);
    }
    return level.GetPlate().size() == kStacked;
}

void TopUpEffects()
{
    for (size_t i = TStorage<TVLStFxFlyImage>::mHolder.size(); i < kFlights; ++i)
        new TVLStFxFlyImage("minigame_stacker/haunted_house/products/meatballs",
                            TVec2(100.0f + 60.0f * float(i), 700.0f), TVec2(900.0f, 120.0f), 0.05f, 1.0f, 1.0f, 0.0f);
    for (size_t i = TStorage<TVLStFxFallImage>::mHolder.size(); i < kThrown; ++i)
        new TVLStFxFallImage("minigame_stacker/haunted_house/products/spaghetti", TVec2(500.0f, 300.0f),
                             TVec2(-300.0f + 300.0f * float(i), -900.0f), 6.0f, 0.0f, 0.05f);
    while (TStorage<TVLMgFxStars>::mHolder.size() < 2)
        (new TVLMgFxStars(TStorage<TVLMgFxStars>::mHolder.empty() ? "fx/mg_stacker_bomb_explosion.lua"
                                                                  : "fx/mg_stacker_bomb_sparkles.lua",
                          5500))
            ->SetPosition(TVec2(512.0f, 300.0f));
    if (TStorage<TVLMgFxBonus>::mHolder.empty())
    {
        auto* heart = new TVLMgFxBonus("minigame_stacker/heart", TVec2(200.0f, 700.0f), TVec2(300.0f, 30.0f), 0.05f,
                                       1.0f, 1.0f, 0.0f);
        heart->SetValue(0.0f);
        heart->SetKey("stacker_mg_bench_bonus");
    }
}

void StFrames(benchmark::State& state, bool effects)
{
    TStackerScene scene;
    restaurant_bench::TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless drawing context");
        return;
    }
    auto level = std::make_unique<TVLStackerLevel>();
    if (level->GetGoodProducts().empty())
    {
        state.SkipWithError("no products file");
        return;
    }
    // The count-down texts fly on the game clock, which runs on real time: a few seconds.
    for (int i = 0; i < 1500 && level->GetState() == TVLStackerLevel::kCountdown; ++i)
    {
        SDL_Delay(16);
        level->Update(std::max(TStackerScene::Tick(), 0.001f));
    }
    level->OnMouseMove(TPoint{0, 0}); // to her left limit
    if (level->GetState() != TVLStackerLevel::kPlay || !Stack(*level))
    {
        state.SkipWithError("play never began or the stack did not build");
        return;
    }
    long allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        TopUpFalling(*level);
        if (effects)
            TopUpEffects();
        const float dt = TStackerScene::Tick();
        state.ResumeTiming();
        const long before = bench::AllocationCount();
        level->Update(dt > 0.0f ? dt : 0.016f);
        if (effects)
            screen.Frame();
        allocations += bench::AllocationCount() - before;
    }
    state.counters["falling"] = double(level->GetFallingProducts().size());
    state.counters["stacked"] = double(level->GetPlate().size());
    state.counters["allocations_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    level.reset();
}

void BM_StUpdate(benchmark::State& state)
{
    StFrames(state, false);
}
BENCHMARK(BM_StUpdate)->Unit(benchmark::kMicrosecond);

void BM_StFrame(benchmark::State& state)
{
    StFrames(state, true);
}
BENCHMARK(BM_StFrame)->Unit(benchmark::kMicrosecond);

} // namespace
