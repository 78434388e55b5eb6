// The restaurant kitchen's costs, on the log ride's own files (run from the asset folder, as
// `make bench` does):
//  - BM_PlanningPass: one planning pass as the heroine and apprentice make it: 8 taken products
//    judged by the cooking manager (PerformAction on copies of two hands) with 30 recipes loaded
//    and 10 orders open (target: under 0.2 ms).
//  - BM_DishVisualsBuild: the 35 dish visuals of a level (hands, guests, bubbles, counters), each
//    reading the items file and making its hidden sprites.
//  - BM_OverlayFrame: one overlay frame on a headless screen with those 35 visuals, 8 of them
//    showing a dish: every hidden sprite is walked past.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ox/xml.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/dishvisual.h"
#include "support/restaurant_scene.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;
using restaurant_bench::TLogRide;
using restaurant_bench::TScreen;

namespace {

constexpr int kVisuals = 35;

// The first count recipes of the log ride's file.
std::unique_ptr<TiXmlDocument> Recipes(int count)
{
    auto document = std::make_unique<TiXmlDocument>();
    TiXmlElement* root = new TiXmlElement(str("recipes"));
    document->LinkEndChild(root);
    const TiXmlDocument* file = TResourceManager::GetInstance()->GetXml("config/{world}/recipes.xml");
    const TiXmlElement* all = file ? file->FirstChildElement() : nullptr;
    int taken = 0;
    for (const TiXmlElement* recipe = all ? all->FirstChildElement(str("recipe")) : nullptr; recipe && taken < count;
         recipe = recipe->NextSiblingElement(str("recipe")), ++taken)
        root->LinkEndChild(recipe->Clone());
    return document;
}

void BM_PlanningPass(benchmark::State& state)
{
    TLogRide logRide;
    const auto recipes = Recipes(30);
    TLRCookingManager manager;
    manager.Init(recipes->FirstChildElement());
    const TLROrder orders[10] = {
        TLROrder(PRODUCT_BREAD_FOR_SOUP, PRODUCT_SOUP_CLAM),
        TLROrder(PRODUCT_BREAD_FOR_SOUP, PRODUCT_SOUP_TOMATO, PRODUCT_SOUSE_RED),
        TLROrder(PRODUCT_POTATO, PRODUCT_SOUSE_WHITE),
        TLROrder(PRODUCT_MEAT),
        TLROrder(PRODUCT_BREAD_FOR_MEAT, PRODUCT_CUTLET, PRODUCT_SOUSE_WHITE),
        TLROrder(PRODUCT_POTATO, PRODUCT_MEAT),
        TLROrder(PRODUCT_BREAD_FOR_MEAT, PRODUCT_CUTLET, PRODUCT_POTATO),
        TLROrder(PRODUCT_MEAT, PRODUCT_SOUSE_RED, PRODUCT_POTATO),
        TLROrder(PRODUCT_COLA, PRODUCT_ICE),
        TLROrder(PRODUCT_DESSERT),
    };
    for (const TLROrder& order : orders)
        manager.AddOrder(order);
    const eProduct taken[8] = {PRODUCT_BREAD_FOR_MEAT, PRODUCT_CUTLET,      PRODUCT_POTATO, PRODUCT_SOUSE_WHITE,
                               PRODUCT_BREAD_FOR_SOUP, PRODUCT_SOUP_TOMATO, PRODUCT_MEAT,   PRODUCT_SOUSE_RED};
    int accepted = 0;
    for (auto _ : state)
    {
        TLRDish first, second;
        accepted = 0;
        for (eProduct product : taken)
            accepted += manager.PerformAction(first, second, product, false) ? 1 : 0;
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(second);
    }
    state.counters["recipes"] = double(manager.GetRecipes().size());
    state.counters["accepted"] = accepted;
}
BENCHMARK(BM_PlanningPass)->Unit(benchmark::kMicrosecond);

void BM_DishVisualsBuild(benchmark::State& state)
{
    TLogRide logRide;
    TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    size_t sprites = 0;
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<TLRDishVisual>> visuals;
        for (int i = 0; i < kVisuals; ++i)
            visuals.push_back(std::make_unique<TLRDishVisual>());
        sprites = TSpriteHolder::GetInstance()->GetSprites().size();
        state.PauseTiming();
        visuals.clear();
        TStorage<cFxQuality>::Remove();
        state.ResumeTiming();
    }
    state.counters["sprites"] = double(sprites);
}
BENCHMARK(BM_DishVisualsBuild)->Unit(benchmark::kMillisecond);

void BM_OverlayFrame(benchmark::State& state)
{
    TLogRide logRide;
    TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    std::vector<std::unique_ptr<TLRDishVisual>> visuals;
    for (int i = 0; i < kVisuals; ++i)
    {
        visuals.push_back(std::make_unique<TLRDishVisual>());
        visuals.back()->SetPosition(TVec2(60.0f + 26.0f * float(i), 200.0f + 10.0f * float(i % 8)));
        visuals.back()->SetLayer(10 + i);
        if (i % 4 == 0)
            visuals.back()->Setup(TLROrder(PRODUCT_BREAD_FOR_MEAT, PRODUCT_CUTLET, PRODUCT_POTATO));
    }
    screen.Frame();
    for (auto _ : state)
        screen.Frame();
    state.counters["sprites"] = double(TSpriteHolder::GetInstance()->GetSprites().size());
}
BENCHMARK(BM_OverlayFrame)->Unit(benchmark::kMicrosecond);

} // namespace
