// The main-menu tests' set-up: the menu environment and a user folder with the settings, progress
// and scene utilities over them; a window manager whose script records the screen-switching
// functions and the script texts that called them; small scene files; the menu's sounds; and a
// menu laid out with every named child the menu looks for.
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "menu_environment.h"
#include "menus/mainmenu.h"
#include "ox/file.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/resourcemanager.h"

namespace menus_test {

constexpr const char* kCheatSound = "audio/sfx/game_interface/cheat";

// Lua functions the menu's texts call, replaced by recorders: each call is kept as
// "Name(arg,...)" and the text it was called from (the chunk's source) once per run of it.
// The recorders answer true (CheckUsers asks).
constexpr const char* kRecordedFunctions[] = {"SetCurrentGameMode", "StopMetricTimers", "SetLoadPart",
                                              "PlaySound",          "ShowCutscene",     "SwapToModal",
                                              "DoModal",            "LuaLoader",        "CheckUsers"};

struct TScriptRecord
{
    std::vector<std::string> calls;
    std::vector<std::string> texts;
};

inline int RecordCall(lua_State* L)
{
    auto* record = static_cast<TScriptRecord*>(lua_touserdata(L, lua_upvalueindex(1)));
    std::string call = std::string(lua_tostring(L, lua_upvalueindex(2))) + "(";
    for (int i = 1; i <= lua_gettop(L); ++i)
    {
        const char* text = lua_tostring(L, i);
        call += (i > 1 ? "," : "") + std::string(text ? text : luaL_typename(L, i));
    }
    record->calls.push_back(call + ")");
    lua_Debug caller;
    if (lua_getstack(L, 1, &caller) && lua_getinfo(L, "S", &caller) && caller.source &&
        (record->texts.empty() || record->texts.back() != caller.source))
        record->texts.emplace_back(caller.source);
    lua_pushboolean(L, 1);
    return 1;
}

class MainMenuTest : public MenuEnvironmentTest
{
protected:
    using TWindow = VT51::TWindow;

    void SetUp() override
    {
        const std::string root = mResources.Root();
        VT51::TFile::SetUserDataDirs(VT51::str((root + "/user").c_str()), VT51::str((root + "/common").c_str()),
                                     VT51::str((root + "/desktop").c_str()));
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "TWVudVRlc3Q=");
        VT51::TPlatform::SetConfig("cheatmode", "0");
        StartServices({kCheatSound});
        SceneFiles(1.0f, 2.0f);
        mWindows = std::make_unique<VT51::TWindowManager>();
        mScreen = new VT51::TScreen();
        mWindows->SetScreen(mScreen);
        mScript = new VT51::TWindowScript(nullptr);
        mWindows->AttachWindowScript(mScript);
        mWindows->AddWindowType(TMainMenu::kTypeName, TMainMenu::ClassId());
        TSettings::CreateSettings();
        TUtils::Create();
        Record();
    }
    void TearDown() override
    {
        mWindows->BeginShutdown(); // the menu goes first
        TAudioManager::Delete();
        TUtils::Delete();
        TSettings::DeleteSettings();
        TStatistics::Delete();
        mWindows->AttachWindowScript(nullptr);
        mWindows.reset();
        StopServices();
        VT51::TPlatform::SetConfig("cheatmode", "0");
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::SetUserDataDirs(VT51::str(), VT51::str(), VT51::str());
    }

    // The two scene files: the start scene moves the play holder, the main scene only lasts.
    void SceneFiles(float startLength, float mainLength)
    {
        mFiles.Add(TMainMenu::kStartScene, "[COMMON]\ntime = " + std::to_string(startLength) +
                                               "\n[PLAY_BUTTONS]\nposition = \"0 300\"\n");
        mFiles.Add(TMainMenu::kMainScene, "[COMMON]\ntime = " + std::to_string(mainLength) + "\n");
        TResourceManager::GetInstance()->LoadIni(TMainMenu::kStartScene);
        TResourceManager::GetInstance()->LoadIni(TMainMenu::kMainScene);
    }
    // Replaces the recorded functions (again, after a service published its own).
    void Record()
    {
        lua_State* L = mScript->GetOwnState();
        for (const char* name : kRecordedFunctions)
        {
            lua_pushlightuserdata(L, &mRecord);
            lua_pushstring(L, name);
            lua_pushcclosure(L, &RecordCall, 2);
            lua_setfield(L, LUA_GLOBALSINDEX, name);
        }
    }
    TScriptRecord Take() { return std::exchange(mRecord, {}); }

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

    TWindow* Child(const char* name) { return mScreen->GetChildWindow(name, -1); }
    bool Visible(const char* name)
    {
        TWindow* child = Child(name);
        return child && child->IsVisible();
    }
    bool Enabled(const char* name)
    {
        TWindow* child = Child(name);
        return child && (child->GetFlags() & TWindow::kEnabled) != 0;
    }
    std::string Text(const char* name)
    {
        TWindow* child = Child(name);
        VT51::TText* text = child ? child->GetCast<VT51::TText>() : nullptr;
        return text ? text->GetText().get_utf8() : "(no text)";
    }
    static TUserData& Progress() { return *TUserData::GetInstance(); }

    std::unique_ptr<VT51::TWindowManager> mWindows;
    VT51::TScreen* mScreen = nullptr;
    VT51::TWindowScript* mScript = nullptr;
    TScriptRecord mRecord;
};

} // namespace menus_test
