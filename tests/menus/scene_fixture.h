// The scene tests' set-up: a platform over a scratch folder, scene files and curve files served
// from memory and loaded into a fresh configuration cache, the sound manager on the test's
// clock with the scene sounds, and an audio manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menu_sounds.h"
#include "menus/scene/menuscene.h"
#include "ox/soundmanager.h"
#include "support/fake_time.h"
#include "support/scratch_platform.h"
#include "toolkit/audiomanager.h"
#include "toolkit/effect_scene.h"
#include "toolkit/memory_files.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"

namespace menus_test {

constexpr const char* kScenePath = "config/menu/test_scene.ini";
constexpr const char* kCurvePath = "config/curves/test_scene.xml";
constexpr const char* kSceneSound = "audio/sfx/menu/test_whoosh";
constexpr const char* kLaterSound = "audio/sfx/menu/test_chime";

class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSoundManager = std::make_unique<VT51::TSoundManager>();
        TResourceManager::Create(true);
        mSounds = std::make_unique<TMenuSounds>(std::vector<std::string>{kSceneSound, kLaterSound});
        TAudioManager::Create();
    }
    void TearDown() override
    {
        TAudioManager::Delete();
        mSounds.reset();
        TResourceManager::Delete();
        mSoundManager.reset();
        GetShellLink() = TShellLink();
    }

    // Serves the scene file and loads it into the cache.
    void SceneFile(const std::string& text, const std::string& path = kScenePath)
    {
        mFiles.Add(path, text);
        TResourceManager::GetInstance()->LoadIni(VT51::str(path.c_str()));
    }
    // Serves a curve file of straight curves and loads it into the cache.
    void Curves(const std::vector<toolkit_test::TLine>& lines)
    {
        mFiles.Add(kCurvePath, toolkit_test::CurvesDocument(lines));
        TResourceManager::GetInstance()->LoadXml(kCurvePath);
    }
    std::unique_ptr<TMenuScene> MakeScene(VT51::TWindow* menu = nullptr)
    {
        return std::make_unique<TMenuScene>(kScenePath, menu);
    }

    VT51::Testing::TScratchResources mResources;
    VT51::Testing::TScratchPlatform mPlatform;
    VT51::Testing::TFakeTime mTime{1000};
    toolkit_test::TMemoryFiles mFiles;
    std::unique_ptr<VT51::TSoundManager> mSoundManager;
    std::unique_ptr<TMenuSounds> mSounds;
};

} // namespace menus_test
