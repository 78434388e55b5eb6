// The player progress's costs: selecting a level on the game's level packs (run from the asset
// folder, as `make bench` does; target under 0.2 ms), one frame's data-container writes, two
// floats and an integer, as the help caller and the level windows make them (under 5 µs), and
// the saved progress: loading a profile that has played every level (about 2,840 keys; under
// 20 ms) and saving it (about 145 keys and a commit to the file; under 10 ms).
#include <benchmark/benchmark.h>

#include "support/scratch_user_folder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ox/file.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "toolkit/resourcemanager.h"

using VT51::str;

namespace {

// The level files of the asset pack in the working folder, loaded for the life of one benchmark.
class TLevelPacks
{
public:
    TLevelPacks()
    {
        VT51::TFile::ScanFolderForResources(str("."), str("."));
        TResourceManager::Create(true);
        TResourceManager* manager = TResourceManager::GetInstance();
        manager->EnqueueDirectory("config/levels", true);
        for (int slice = 0; !manager->GetLoadQueue().empty() && slice < 100; ++slice)
            manager->LoadConfig();
    }
    ~TLevelPacks()
    {
        TResourceManager::Delete();
        VT51::TFile::ShutDownFileSystem();
    }
};

void BM_SetCurrLevelNum(benchmark::State& state)
{
    TLevelPacks packs;
    TUserData* progress = TUserData::Create(nullptr, nullptr);
    unsigned level = 0;
    for (auto _ : state)
    {
        progress->SetCurrLevelNum(level % 50 + 1);
        benchmark::DoNotOptimize(progress->mLevelElement);
        ++level;
    }
    state.counters["found"] = progress->mLevelElement && progress->mPathElement ? 1.0 : 0.0;
    TUserData::Delete();
}
BENCHMARK(BM_SetCurrLevelNum)->Unit(benchmark::kMicrosecond);

// A database in a private folder, with a profile selected; a writable one commits to its file.
class TScratchPrefs
{
public:
    explicit TScratchPrefs(bool writable = false) : mPrefs(std::make_unique<VT51::TPrefsDB>(writable))
    {
        mPrefs->SetCurrentUser(0);
    }
    ~TScratchPrefs() { mPrefs.reset(); }
    VT51::TPrefsDB* Get() { return mPrefs.get(); }

private:
    TScratchUserFolder mFolder; // made first, removed last
    std::unique_ptr<VT51::TPrefsDB> mPrefs;
};

void BM_DataContainerFrameWrites(benchmark::State& state)
{
    TScratchPrefs prefs;
    TDataContainer::Create(prefs.Get());
    TDataContainer* values = TDataContainer::GetInstance();
    float x = 0.0f;
    for (auto _ : state)
    {
        values->SetFloat("apprentice_timer_end_x", x);
        values->SetFloat("apprentice_timer_end_y", x + 1.0f);
        values->SetInt("wrong_clicks", int(x));
        x += 1.0f;
    }
    TDataContainer::Delete();
}
BENCHMARK(BM_DataContainerFrameWrites)->Unit(benchmark::kMicrosecond);

// A profile that has played every level: each level's record saved while it was current.
void PlayEveryLevel(TUserData& progress)
{
    TModeInfo& story = progress.mModeInfo[0];
    for (unsigned level = 1; level <= TModeInfo::kLevelCount; ++level)
    {
        story.mCurrLevel = level;
        story.mLevels[level].mLevelScore = story.mLevels[level].mLevelHighScore = 100 * level;
        story.mLevels[level].mUpgCoffee = 2;
        progress.Save();
    }
    story.mCurrLevel = 1;
}

void BM_UserDataLoad(benchmark::State& state)
{
    TScratchPrefs prefs(true);
    TLevelPacks packs;
    TUserData* progress = TUserData::Create(prefs.Get(), nullptr);
    PlayEveryLevel(*progress);
    for (auto _ : state)
    {
        // Selecting the profile again empties the database's cache of its values, as a switch does.
        prefs.Get()->SetCurrentUser(0);
        progress->Load();
        benchmark::DoNotOptimize(progress->GetHighScore());
    }
    state.counters["high score"] = double(progress->GetHighScore());
    TUserData::Delete();
}
BENCHMARK(BM_UserDataLoad)->Unit(benchmark::kMillisecond);

void BM_UserDataSave(benchmark::State& state)
{
    TScratchPrefs prefs(true);
    TUserData* progress = TUserData::Create(prefs.Get(), nullptr);
    PlayEveryLevel(*progress);
    unsigned score = 0;
    for (auto _ : state)
    {
        // A changed value, so each commit has something to write.
        progress->mModeInfo[0].mLevels[1].mLevelScore = ++score;
        progress->Save();
    }
    TUserData::Delete();
}
BENCHMARK(BM_UserDataSave)->Unit(benchmark::kMillisecond);

} // namespace
