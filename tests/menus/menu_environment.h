// What every menu test stands on: a platform over a scratch folder, files served from memory,
// the test's clock, the sound manager, a fresh configuration cache and the named sound effects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menu_sounds.h"
#include "ox/soundmanager.h"
#include "support/fake_time.h"
#include "support/scratch_platform.h"
#include "toolkit/memory_files.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"

namespace menus_test {

class MenuEnvironmentTest : public ::testing::Test
{
protected:
    // The sound manager, a configuration cache waiting for the start loader, and the sounds.
    void StartServices(const std::vector<std::string>& sounds)
    {
        mSoundManager = std::make_unique<VT51::TSoundManager>();
        TResourceManager::Create(true);
        mSounds = std::make_unique<TMenuSounds>(sounds);
    }
    void StopServices()
    {
        mSounds.reset();
        TResourceManager::Delete();
        mSoundManager.reset();
        GetShellLink() = TShellLink();
    }

    VT51::Testing::TScratchResources mResources;
    VT51::Testing::TScratchPlatform mPlatform;
    VT51::Testing::TFakeTime mTime{1000};
    toolkit_test::TMemoryFiles mFiles;
    std::unique_ptr<VT51::TSoundManager> mSoundManager;
    std::unique_ptr<TMenuSounds> mSounds;
};

} // namespace menus_test
