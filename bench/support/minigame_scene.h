// What the minigame benchmarks share (run from the asset folder, as `make bench` does): a
// world's configuration with one minigame's folder, the progress at a level of that world, the
// game's strings, the scene utilities' clocks and a data container, for the life of a benchmark.
#pragma once

#include <memory>

#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/prefsdb.h"
#include "ox/stringtable.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "support/restaurant_scene.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"

namespace restaurant_bench {

class TMinigameScene
{
public:
    TMinigameScene(int world, int levelInWorld, const char* configFolder)
    {
        auto* strings = new VT51::TStringTable; // the platform owns it
        new VT51::TPlatform(new VT51::TPlatformData(nullptr, nullptr, strings));
        mWorld = std::make_unique<TWorldConfig>(world);
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->EnqueueDirectory(configFolder, true);
        for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
            resources->LoadConfig();
        strings->LoadStringTable("strings.xml");
        TUserData::Create(nullptr, nullptr);
        TUserData* progress = TUserData::GetInstance();
        progress->mWorld = world;
        progress->mLevelInWorld = levelInWorld;
        GetShellLink().currentWorld = world;
        TUtils::Create();
        mPrefs = std::make_unique<VT51::TPrefsDB>(false);
        cDataContainer::Create(mPrefs.get());
    }
    ~TMinigameScene()
    {
        cDataContainer::Delete();
        mPrefs.reset();
        TUtils::Delete();
        TUserData::Delete();
        mWorld.reset();
        delete VT51::TPlatform::GetInstance();
    }
    TMinigameScene(const TMinigameScene&) = delete;
    TMinigameScene& operator=(const TMinigameScene&) = delete;

    // The clocks take their step; answers the game clock's.
    static float Tick()
    {
        TUtils* utils = TUtils::GetInstance();
        utils->UpdateTimers();
        return utils->GetTimer(TUtils::kGameClock).GetTickTime();
    }

private:
    std::unique_ptr<TWorldConfig> mWorld;
    std::unique_ptr<VT51::TPrefsDB> mPrefs;
};

} // namespace restaurant_bench
