// The scene tests' set-up: the menu environment with the scene sounds and an audio manager,
// and scene files and curve files served from memory and loaded into the configuration cache.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menu_environment.h"
#include "menus/scene/menuscene.h"
#include "toolkit/audiomanager.h"
#include "toolkit/effect_scene.h"

namespace menus_test {

constexpr const char* kScenePath = "config/menu/test_scene.ini";
constexpr const char* kCurvePath = "config/curves/test_scene.xml";
constexpr const char* kSceneSound = "audio/sfx/menu/test_whoosh";
constexpr const char* kLaterSound = "audio/sfx/menu/test_chime";

class SceneTest : public MenuEnvironmentTest
{
protected:
    void SetUp() override
    {
        StartServices({kSceneSound, kLaterSound});
        TAudioManager::Create();
    }
    void TearDown() override
    {
        TAudioManager::Delete();
        StopServices();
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
};

} // namespace menus_test
