// The fixture of the whole-game runs that open a restaurant level: the game on a copy of its
// asset folder (so a run may change or write into it), its debug lines captured; the wait for
// the main menu every run starts with, and the level screen once it is open.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "ox/window.h"
#include "restaurant/play/gameloop.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "toolkit/resourcemanager.h"
#include "screen_queries.h"

namespace VT51::Testing {

class TGameCopyRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy(std::filesystem::path(OX_TEST_SOURCE_DIR) / "assets",
                              std::filesystem::path(mResources.Root()) / "assets",
                              std::filesystem::copy_options::recursive);
    }

    TScratchResources mResources;
    TDebugCapture mDebug;
};

// The main menu is up, the start loader gone and the game's configuration read.
inline bool MainMenuReady()
{
    return Find("mainmenu") && !Find("startloader") && TResourceManager::GetInstance()->IsConfigLoaded();
}

inline TLRGameLoop* GameWindow()
{
    TWindow* window = Find("lr_gameloop");
    return window ? window->GetCast<TLRGameLoop>() : nullptr;
}

} // namespace VT51::Testing
