// The world map's frame, run from the asset folder as `make bench` does, on the game's own map
// layout (scripts/chooserestaurant.lua) without a GL context: the game clocks, the world check,
// the best-score and lost-guest texts and the fire, with the selected level unchanged (target:
// under 1 ms of CPU a frame, no heap allocation and so no text laid out again; the counter
// "allocs/frame" reports allocations).
#include <benchmark/benchmark.h>

#include <memory>

#include "menus/animimage.h"
#include "menus/cursorbutton.h"
#include "menus/map.h"
#include "ox/file.h"
#include "ox/gamestate.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "support/alloc_counter.h"
#include "support/scratch_user_folder.h"
#include "toolkit/resourcemanager.h"

namespace {

using namespace VT51;

// A platform, the configuration cache, a window manager with its script, the settings with one
// profile at level 14 of 30 reached, and the map laid out by the game's script.
class TMapScreen
{
public:
    TMapScreen()
    {
        TFile::ScanFolderForResources(str("."), str("."));
        new TPlatform(new TPlatformData(nullptr, nullptr, nullptr));
        TResourceManager::Create(true);
        mWindows = std::make_unique<TWindowManager>();
        mScreen = new TScreen();
        mWindows->SetScreen(mScreen);
        mWindows->AttachWindowScript(new TWindowScript(nullptr));
        mWindows->AddWindowType(TMap::kTypeName, TMap::ClassId());
        mWindows->AddWindowType(TAnimImage::kTypeName, TAnimImage::ClassId());
        mWindows->AddWindowType(TButton_ext::kTypeName, TButton_ext::ClassId());
        TSettings::CreateSettings();
        TUtils::Create();
        TSettings::GetInstance()->CreateNewUser("bench");
        TUserData* progress = TUserData::GetInstance();
        progress->Mode().mHighLevel = 30;
        progress->SetCurrLevelNum(14);
        mWindows->DoLuaString(mScreen, "ReadFile('scripts/chooserestaurant.lua')");
        TWindow* map = mScreen->GetChildWindow("map", -1);
        mMap = map ? map->GetCast<TMap>() : nullptr;
    }
    ~TMapScreen()
    {
        mWindows->BeginShutdown();
        TUtils::Delete();
        TSettings::DeleteSettings();
        TStatistics::Delete();
        mWindows->AttachWindowScript(nullptr);
        mWindows.reset();
        TResourceManager::Delete();
        TGameState::Delete();
        delete TPlatform::GetInstance();
        TFile::ShutDownFileSystem();
    }
    TMapScreen(const TMapScreen&) = delete;
    TMapScreen& operator=(const TMapScreen&) = delete;

    TMap* Map() const { return mMap; }

private:
    std::unique_ptr<TWindowManager> mWindows;
    TScreen* mScreen = nullptr;
    TMap* mMap = nullptr;
};

void BM_MapFrame(benchmark::State& state)
{
    TScratchUserFolder folder;
    TMapScreen screen;
    TMap* map = screen.Map();
    if (!map)
    {
        state.SkipWithError("no map: run from the asset folder");
        return;
    }
    // The first frame sets the texts; later ones find nothing changed.
    map->OnTaskAnimate();
    const long before = bench::AllocationCount();
    for (auto _ : state)
        map->OnTaskAnimate();
    state.counters["allocs/frame"] =
        double(bench::AllocationCount() - before) / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond);

} // namespace
