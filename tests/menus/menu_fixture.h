// The main-menu tests' set-up: the screens' set-up with a script that records the screen-switching
// functions and the script texts that called them; small scene files; the menu's sounds; and a
// menu laid out with every named child the menu looks for.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "menus/mainmenu.h"
#include "screen_fixture.h"
#include "toolkit/resourcemanager.h"

namespace menus_test {

constexpr const char* kCheatSound = "audio/sfx/game_interface/cheat";

// Lua functions the menu's texts call, replaced by recorders.
constexpr const char* kRecordedFunctions[] = {"SetCurrentGameMode", "StopMetricTimers", "SetLoadPart", "PlaySound",
                                              "ShowCutscene",       "SwapToModal",      "DoModal",     "LuaLoader",
                                              "CheckUsers"};

class MainMenuTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        StartScreenServices({kCheatSound});
        SceneFiles(1.0f, 2.0f);
        mWindows->AddWindowType(TMainMenu::kTypeName, TMainMenu::ClassId());
        Record();
    }

    // The two scene files: the start scene moves the play holder, the main scene only lasts.
    void SceneFiles(float startLength, float mainLength)
    {
        mFiles.Add(TMainMenu::kStartScene,
                   "[COMMON]\ntime = " + std::to_string(startLength) + "\n[PLAY_BUTTONS]\nposition = \"0 300\"\n");
        mFiles.Add(TMainMenu::kMainScene, "[COMMON]\ntime = " + std::to_string(mainLength) + "\n");
        TResourceManager::GetInstance()->LoadIni(TMainMenu::kStartScene);
        TResourceManager::GetInstance()->LoadIni(TMainMenu::kMainScene);
    }
    // Replaces the recorded functions (again, after a service published its own).
    void Record() { ScreenTest::Record(kRecordedFunctions); }

    // Lays out a menu with all its named children, as the menu's script does.
    TMainMenu* MakeMenu()
    {
        mWindows->DoLuaString(mScreen, R"(MakeDialog{
          MainMenu{ name = "mainmenu", x = 0, y = 0, w = 1024, h = 768,
            Window{ name = "welcome_holder", x = 200, y = 10, w = 600, h = 100,
              Text{ name = "welcome1", x = 0, y = 0, w = 600, h = 40, label = "#" },
              Text{ name = "welcome2", x = 2, y = 2, w = 600, h = 40, label = "#" },
              Text{ name = "welcome3", x = 0, y = 50, w = 600, h = 40, label = "#" },
              Window{ name = "switchplayer", x = 0, y = 60, w = 100, h = 30 },
            },
            Window{ name = "play_buttons_holder", x = 372, y = 330, w = 280, h = 180,
              Window{ name = "gamemode1", x = 0, y = 0, w = 280, h = 90 },
              Window{ name = "gamemode2", x = 0, y = 100, w = 280, h = 60 },
            },
            Window{ name = "buttons_holder", x = 780, y = 150, w = 220, h = 400,
              Window{ name = "changeplayer", x = 0, y = 0, w = 220, h = 50 },
              Window{ name = "options", x = 0, y = 60, w = 220, h = 50 },
              Window{ name = "help", x = 0, y = 120, w = 220, h = 50 },
              Window{ name = "strategyguide", x = 0, y = 180, w = 220, h = 50 },
              Window{ name = "moregames", x = 0, y = 240, w = 220, h = 50 },
            },
            Window{ name = "copyright_holder", x = 0, y = 736, w = 1024, h = 28 },
            Window{ name = "cheat", x = 10, y = 10, w = 40, h = 40 },
          },
        })");
        TWindow* window = mScreen->GetChildWindow("mainmenu", -1);
        TMainMenu* menu = window ? window->GetCast<TMainMenu>() : nullptr;
        EXPECT_NE(nullptr, menu);
        return menu;
    }
    // One frame of the menu after the time moved on.
    void Frame(TMainMenu* menu, uint32_t ms = 100)
    {
        mTime.Advance(ms);
        menu->OnTaskAnimate();
    }
    // The configuration is loaded (the scene files were all there was to queue).
    static void FinishLoading()
    {
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->SetRebuildPending(false);
        resources->CreateResourceList();
        resources->EnqueueDirectory("config/menu", true);
        resources->LoadConfig();
        ASSERT_TRUE(resources->IsConfigLoaded());
    }
};

} // namespace menus_test
