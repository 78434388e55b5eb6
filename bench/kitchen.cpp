// The restaurant kitchen's costs, on the log ride's own files (run from the asset folder, as
// `make bench` does):
//  - BM_PlanningPass: one planning pass as the heroine and apprentice make it: 8 taken products
//    judged by the cooking manager (PerformAction on copies of two hands) with 30 recipes loaded
//    and 10 orders open (target: under 0.2 ms).
//  - BM_DishVisualsBuild: the 35 dish visuals of a level (hands, guests, bubbles, counters), each
//    reading the items file and making its hidden sprites.
//  - BM_OverlayFrame: one overlay frame on a headless screen with those 35 visuals, 8 of them
//    showing a dish: every hidden sprite is walked past.
//  - BM_CooksBuild: the burner cook with her two burners and the three stoves of a level built
//    from the log ride's files, every picture and sound resolved (target: under 30 ms).
//  - BM_CooksFrame: one frame of all of them cooking: their updates and the overlay drawn.
//  - BM_HelpCallerFillingFrame: one frame of the apprentice's phone while its gauge fills: the
//    gauge's crop and the phone's position written twice into the data container, over a
//    preferences database that never writes its file (target: under 5 us, no allocation).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <list>
#include <memory>
#include <vector>

#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "ox/xml.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/kitchen/granny.h"
#include "restaurant/kitchen/helpcaller.h"
#include "restaurant/kitchen/stove.h"
#include "support/alloc_counter.h"
#include "support/restaurant_scene.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;
using restaurant_bench::kLogRide;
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
        TLROrder(kProductBreadForSoup, kProductSoupClam),
        TLROrder(kProductBreadForSoup, kProductSoupTomato, kProductSouseRed),
        TLROrder(kProductPotato, kProductSouseWhite),
        TLROrder(kProductMeat),
        TLROrder(kProductBreadForMeat, kProductCutlet, kProductSouseWhite),
        TLROrder(kProductPotato, kProductMeat),
        TLROrder(kProductBreadForMeat, kProductCutlet, kProductPotato),
        TLROrder(kProductMeat, kProductSouseRed, kProductPotato),
        TLROrder(kProductCola, kProductIce),
        TLROrder(kProductDessert),
    };
    for (const TLROrder& order : orders)
        manager.AddOrder(order);
    const eProduct taken[8] = {kProductBreadForMeat, kProductCutlet,     kProductPotato, kProductSouseWhite,
                               kProductBreadForSoup, kProductSoupTomato, kProductMeat,   kProductSouseRed};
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
        TStorage<TFxQuality>::Remove();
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
            visuals.back()->Setup(TLROrder(kProductBreadForMeat, kProductCutlet, kProductPotato));
    }
    screen.Frame();
    for (auto _ : state)
        screen.Frame();
    state.counters["sprites"] = double(TSpriteHolder::GetInstance()->GetSprites().size());
}
BENCHMARK(BM_OverlayFrame)->Unit(benchmark::kMicrosecond);

// The burner cook, her burners and buttons, and the three stoves with their triggers, as the level
// builds them; the level's list owns what they hand over.
class TCooks
{
public:
    TCooks()
    {
        const TiXmlElement* granny = Root("o_granny");
        const TiXmlElement* level = granny ? granny->FirstChildElement(str("level2")) : nullptr;
        auto* cook = new TLRGranny(1);
        cook->Init(level, granny);
        cook->SetupPos(level);
        mObjects.push_back(cook);
        cook->GetChildObjects(mObjects);
        const TiXmlElement* stoves = Root("o_stove");
        for (const char* side : {"center", "left", "right"})
        {
            const TiXmlElement* sideElement = stoves ? stoves->FirstChildElement(str(side)) : nullptr;
            const TiXmlElement* stoveLevel = sideElement ? sideElement->FirstChildElement(str("level1")) : nullptr;
            auto* stove = new TLRStove();
            stove->Init(stoveLevel, stoves);
            stove->SetupPos(stoveLevel);
            mObjects.push_back(stove);
            mObjects.push_back(stove->GetQualityTrigger());
        }
    }
    ~TCooks()
    {
        for (TLRObject* object : mObjects)
            delete object;
    }
    TCooks(const TCooks&) = delete;
    TCooks& operator=(const TCooks&) = delete;

    void Update(float seconds)
    {
        for (TLRObject* object : mObjects)
            object->Update(seconds);
    }
    // Every stove and burner cooking, and the cook busy with two orders.
    void StartCooking()
    {
        for (TLRObject* object : mObjects)
        {
            if (object->IsObjectID(kObjStove))
                static_cast<TLRStove*>(object)->Run(kProductMeatRaw);
            else if (object->IsObjectID(kObjGrannyPrimus))
                static_cast<TLRPrimus*>(object)->Run(kProductSoupClamRaw);
            else if (object->IsObjectID(kObjGranny))
                for (const TLRGrannyCook::TTrigger& button : static_cast<TLRGranny*>(object)->GetOrderButtons())
                    button.button->Interact();
        }
    }
    size_t Count() const { return mObjects.size(); }

private:
    static const TiXmlElement* Root(const char* file)
    {
        const TiXmlDocument* document =
            TResourceManager::GetInstance()->GetXml(str::getFormatted("config/{world}/%s.xml", file));
        return document ? document->FirstChildElement() : nullptr;
    }

    std::list<TLRObject*> mObjects;
};

void BM_CooksBuild(benchmark::State& state)
{
    TLogRide logRide;
    TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    size_t objects = 0;
    for (auto _ : state)
    {
        auto cooks = std::make_unique<TCooks>();
        objects = cooks->Count();
        state.PauseTiming();
        cooks.reset();
        TStorage<TFxQuality>::Remove();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_CooksBuild)->Unit(benchmark::kMillisecond);

void BM_CooksFrame(benchmark::State& state)
{
    TLogRide logRide;
    TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    TCooks cooks;
    cooks.StartCooking();
    cooks.Update(0.016f);
    screen.Frame();
    for (auto _ : state)
    {
        cooks.Update(0.001f); // a small step: the frame stays a cooking one
        screen.Frame();
    }
    state.counters["sprites"] = double(TSpriteHolder::GetInstance()->GetSprites().size());
}
BENCHMARK(BM_CooksFrame)->Unit(benchmark::kMicrosecond);

void BM_HelpCallerFillingFrame(benchmark::State& state)
{
    TLogRide logRide;
    TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "QmVuY2hQaG9uZQ==");
    TUserData::Create(nullptr, nullptr);
    GetShellLink().currentWorld = kLogRide; // after the progress, which sets its own
    TLevelData& record = TUserData::GetInstance()->mLevelData;
    record.mApprenticePoints = 20;
    record.mApprenticePointsCollected = 5;
    record.mApprenticeTime = 0.25f;
    {
        TPrefsDB prefs(false); // read-only: no file is written
        TDataContainer::Create(&prefs);
        TResourceManager* resources = TResourceManager::GetInstance();
        const TiXmlDocument* file = resources->GetXml("config/{world}/o_help_caller.xml");
        const TiXmlElement* root = file ? file->FirstChildElement() : nullptr;
        const TiXmlElement* level = root ? root->FirstChildElement(str("level1")) : nullptr;
        TLRHelpCaller phone;
        phone.Init(level, root);
        phone.SetupPos(level);
        phone.Update(0.016f);
        const long before = bench::AllocationCount();
        for (auto _ : state)
            phone.Update(0.016f);
        state.counters["allocs_per_frame"] =
            double(bench::AllocationCount() - before) / double(std::max<int64_t>(state.iterations(), 1));
        state.counters["filling"] = phone.GetState() == TLRHelpCaller::kStateFill ? 1.0 : 0.0;
        TDataContainer::Delete();
    }
    TUserData::Delete();
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "");
}
BENCHMARK(BM_HelpCallerFillingFrame)->Unit(benchmark::kMicrosecond);

} // namespace
