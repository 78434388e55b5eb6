// The restaurant level's input costs, on the log ride's own files (run from the asset folder, as
// `make bench` does), in a level built from the first log ride level with 60 objects in its list:
//  - BM_LevelMouseMove: one pointer move over the level: every object hit-tested, the seats and
//    the drive-up window looked at, the cursor chosen (target: 20 us per call).
//  - BM_UpdateOrdersBlink: the heroine's foresight of what she will carry, with 20 taps queued:
//    a dry-run visit of each queued object and the blinking of the orders (target: 100 us).
#include <benchmark/benchmark.h>

#include <list>
#include <memory>

#include "ox/xml.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/level.h"
#include "restaurant/play/scoresys.h"
#include "support/restaurant_scene.h"

using namespace VT51;

namespace {

constexpr size_t kObjects = 60;
constexpr int kQueued = 20;

// The first log ride level of the pack with its walk grid, built once per benchmark.
class TLevelScene
{
public:
    TLevelScene()
    {
        TUserData::Create(nullptr, nullptr);
        TUserData* progress = TUserData::GetInstance();
        progress->SetCurrLevelNum(11);
        progress->mLevelData.mUpgCoffee = 1;
        progress->mLevelData.mUpgMeatSt1 = 1;
        progress->mLevelData.mDishDay1Type = 1;
        progress->mLevelData.mDishDay1Count = 3;
        TLRScoreSys::Create();
        mLevel = std::make_unique<TLRLevel>();
        // Sources like the bread bin fill the list up to the count.
        TiXmlDocument* file = TResourceManager::GetInstance()->GetXml("config/{world}/o_breadbin2.xml");
        TiXmlElement* root = file ? file->FirstChildElement() : nullptr;
        TiXmlElement* element = root ? root->FirstChildElement(str("level1")) : nullptr;
        auto& objects = const_cast<std::list<TLRObject*>&>(mLevel->GetObjects());
        while (element && objects.size() < kObjects)
        {
            auto* source = new TLRSource();
            source->Init(element, root);
            source->SetupPos(element);
            objects.push_back(source); // the level deletes what its list holds
        }
    }
    ~TLevelScene()
    {
        mLevel.reset();
        TLRScoreSys::Delete();
        TUserData::Delete();
        TStatistics::Delete();
    }
    TLRLevel& Level() { return *mLevel; }

private:
    std::unique_ptr<TLRLevel> mLevel;
};

void BM_LevelMouseMove(benchmark::State& state)
{
    restaurant_bench::TLogRide logRide;
    restaurant_bench::TScreen screen;
    TLevelScene scene;
    TLRLevel& level = scene.Level();
    state.counters["objects"] = double(level.GetObjects().size());
    int step = 0;
    for (auto _ : state)
    {
        // Across the kitchen and the tables, a new point every call.
        const TPoint point(100 + (step * 37) % 800, 200 + (step * 23) % 500);
        ++step;
        benchmark::DoNotOptimize(level.OnMouseMove(point));
    }
}
BENCHMARK(BM_LevelMouseMove)->Unit(benchmark::kMicrosecond);

void BM_UpdateOrdersBlink(benchmark::State& state)
{
    restaurant_bench::TLogRide logRide;
    restaurant_bench::TScreen screen;
    TLevelScene scene;
    TLRLevel& level = scene.Level();
    TLRKetta* ketta = level.GetKetta();
    // Taps on the sources and stations of the kitchen, in list order, round and round.
    std::list<TLRObject*> tapped;
    for (TLRObject* object : level.GetObjects())
        if (object->IsObjectID(kObjSource) || object->IsObjectID(kObjStation) || object->IsObjectID(kObjTrashbin))
            tapped.push_back(object);
    for (int tap = 0; tap < kQueued && !tapped.empty(); ++tap)
    {
        ketta->AddObject(tapped.front());
        tapped.splice(tapped.end(), tapped, tapped.begin());
    }
    state.counters["queued"] = double(ketta->GetQueue().size() + (ketta->GetTarget() ? 1 : 0));
    for (auto _ : state)
        ketta->UpdateOrdersBlink();
}
BENCHMARK(BM_UpdateOrdersBlink)->Unit(benchmark::kMicrosecond);

} // namespace
