// The hidden-object game at its busiest (run from the asset folder, as `make bench` does), on a
// headless 1024 x 768 screen: a scene of 100 hidden objects in play, with their pick filter.
//  - BM_HogHitSearch: one pointer move's hover search over the 100 wanted objects, the pointer
//    on the object of the highest layer, so every object is tried (target under 20 µs).
//  - BM_HogFrame: one frame: the level's update (time bar, 100 objects, effect pools) with two
//    found objects flying to the panel and a dish flying to the set count, the order list's
//    update with one line being struck through, and the overlay's drawing (target under 2 ms of
//    the main thread's processor time). Flights that land and strikes that end are replaced
//    between frames, outside the measure. Heap allocations and order-line text layouts are
//    reported per frame (no line's text changes inside the measure, so the target is 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "minigames/hog/datakeys.h"
#include "minigames/hog/fxcollectimage.h"
#include "minigames/hog/fxflyimage.h"
#include "minigames/hog/level.h"
#include "minigames/hog/object.h"
#include "minigames/hog/orderlist.h"
#include "ox/xml.h"
#include "progress/datacontainer.h"
#include "support/alloc_counter.h"
#include "support/minigame_scene.h"
#include "support/restaurant_scene.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr int kObjects = 100;
constexpr int kColumns = 10;
constexpr size_t kCollectFlights = 2;
// World 1's level 7 has no hidden-object file: it plays level_default.xml, which the scene
// replaces by its 100 objects.
constexpr int kLevelInWorld = 7;
const char* const kDefaultFile = "config/minigame_hog/level_default.xml";

// Every label is a shown order.
struct AllShown
{
    bool Allow(str) { return true; }
};

// The pirate ship's configuration with the hidden-object files, the default level made of 100
// objects on a 10 x 10 grid (ten labels, each object its own layer), the progress at a level
// without its own file, and the panel's points the flights aim at.
class THogScene
{
public:
    THogScene() : mScene(restaurant_bench::kPirateShip, kLevelInWorld, "config/minigame_hog")
    {
        FillDefaultLevel();
        TDataContainer* data = TDataContainer::GetInstance();
        data->SetFloat(hogkeys::kTimerPosX, 160.0f);
        data->SetFloat(hogkeys::kTimerPosY, 690.0f);
        data->SetFloat(hogkeys::kCollectTargetX, 880.0f);
        data->SetFloat(hogkeys::kCollectTargetY, 300.0f);
    }
    ~THogScene() { TVLHogLevel::DestroyFX(); }
    THogScene(const THogScene&) = delete;
    THogScene& operator=(const THogScene&) = delete;

private:
    static void FillDefaultLevel()
    {
        TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(kDefaultFile);
        TiXmlElement* level = document ? document->FirstChildElement() : nullptr;
        if (!level)
            return;
        level->SetAttribute("time", "100000");
        while (TiXmlNode* child = level->FirstChild())
            level->RemoveChild(child);
        for (int i = 0; i < kObjects; ++i)
        {
            TiXmlElement object("object");
            object.SetDoubleAttribute("pos_x", 60.0 + 70.0 * (i % kColumns));
            object.SetDoubleAttribute("pos_y", 60.0 + 60.0 * (i / kColumns));
            object.SetAttribute("layer", 20 + i);
            object.SetAttribute("enabled", 1);
            object.SetAttribute("visible", 1);
            object.SetAttribute("picture", "minigame_hog/objects/coin");
            object.SetAttribute("label", ("mg_hog_bench_" + std::to_string(i % 10)).c_str());
            object.SetAttribute("bbox", "-18,-18;18,-18;18,18;-18,18");
            level->InsertEndChild(object);
        }
    }

    minigame_bench::TMinigameScene mScene;
};

std::unique_ptr<TVLHogLevel> StartPlay(AllShown& orders)
{
    auto level = std::make_unique<TVLHogLevel>();
    level->GetPickFilter().Subscribe(MakeDelegate(&orders, &AllShown::Allow));
    if (!minigame_bench::RunCountdown(*level))
        return nullptr;
    return level;
}

// Long flights across the scene, so that most frames carry them in full.
void TopUpEffects()
{
    for (size_t i = TStorage<TVLHogFxCollectImage>::mHolder.size(); i < kCollectFlights; ++i)
        new TVLHogFxCollectImage("minigame_hog/objects/coin", TVec2(100.0f + 300.0f * float(i), 600.0f),
                                 TVec2(612.0f, 386.0f), TVec2(880.0f, 300.0f));
    if (TStorage<TVLHogFxFlyImage>::mHolder.empty())
        new TVLHogFxFlyImage("minigame_hog/dishes/pirate_ship_20100", TVec2(880.0f, 300.0f), TVec2(100.0f, 40.0f),
                             0.05f, 1.0f, 1.0f, 0.0f);
}

// The status panel's order lines for the scene's ten labels, five shown.
THogOrderParams OrderParams()
{
    THogOrderParams params;
    params.startPosition = TVec2(880.0f, 120.0f);
    params.additionalOffset = 6.0f;
    params.maxVisible = 5;
    params.textSize = 22;
    params.linePadding = 2;
    params.textColor = TColor(0.0f, 0.0f, 0.0f, 1.0f);
    params.textLayer = 5100;
    params.strokeTexture = "minigame_hog/stroke";
    params.strokeLayer = 5101;
    return params;
}

// Keeps one line struck through: when none is, the first shown line has all its objects found;
// the list is loaded again before it runs short of lines.
void TopUpStrike(TVLHogOrderList& orders, const THogOrderParams& params)
{
    int left = 0;
    for (const THogOrder& order : orders.GetOrders())
    {
        if (order.state == kHogOrderStruck)
            return;
        if (order.state != kHogOrderDone)
            ++left;
    }
    if (left <= params.maxVisible)
    {
        const TiXmlDocument* document = TVLHogLevel::GetLevelXml();
        orders.Load(document ? document->FirstChildElement() : nullptr, params);
        orders.Update(0.0f);
    }
    for (const THogOrder& order : orders.GetOrders())
        if (order.state == kHogOrderShown)
        {
            const str label = order.label;
            for (int count = order.count; count > 0; --count)
                orders.CountFound(label);
            return;
        }
}

void BM_HogHitSearch(benchmark::State& state)
{
    THogScene scene;
    AllShown shown;
    std::unique_ptr<TVLHogLevel> level = StartPlay(shown);
    if (!level)
    {
        state.SkipWithError("play never began");
        return;
    }
    // The object of the highest layer: the search tries every other one first.
    const TVLHogObject* last = level->GetWantedObjects().rbegin()->second;
    const TPoint pointer{int(last->GetPosition().x), int(last->GetPosition().y)};
    long allocations = 0;
    for (auto _ : state)
    {
        const long before = bench::AllocationCount();
        level->OnMouseMove(pointer);
        allocations += bench::AllocationCount() - before;
        benchmark::DoNotOptimize(level->GetHoveredObject());
    }
    state.counters["wanted"] = double(level->GetWantedObjects().size());
    state.counters["allocations_per_move"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HogHitSearch)->Unit(benchmark::kMicrosecond);

void BM_HogFrame(benchmark::State& state)
{
    THogScene scene;
    restaurant_bench::TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless drawing context");
        return;
    }
    AllShown shown;
    std::unique_ptr<TVLHogLevel> level = StartPlay(shown);
    if (!level)
    {
        state.SkipWithError("play never began");
        return;
    }
    const THogOrderParams params = OrderParams();
    TVLHogOrderList orders;
    long allocations = 0;
    long layouts = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        TopUpEffects();
        TopUpStrike(orders, params);
        const float dt = minigame_bench::TMinigameScene::Tick();
        const float step = dt > 0.0f ? dt : 0.016f;
        const int layoutsBefore = orders.GetLayoutCount();
        state.ResumeTiming();
        const long before = bench::AllocationCount();
        level->Update(step);
        orders.Update(step);
        screen.Frame();
        allocations += bench::AllocationCount() - before;
        layouts += orders.GetLayoutCount() - layoutsBefore;
    }
    state.counters["objects"] = double(level->GetObjects().size());
    state.counters["allocations_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["order_layouts_per_frame"] = benchmark::Counter(double(layouts), benchmark::Counter::kAvgIterations);
    orders.Clear();
    level.reset();
}
BENCHMARK(BM_HogFrame)->Unit(benchmark::kMicrosecond);

} // namespace
