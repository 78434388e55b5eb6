// What the front-end screens' tests stand on: the menu environment, a user folder with the
// settings, progress and scene utilities over it, and a window manager with its screen and
// window script. Lua functions can be replaced by recorders that keep each call as
// "Name(arg,...)" and the text it was called from.
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "menu_environment.h"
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

namespace menus_test {

struct TScriptRecord
{
    std::vector<std::string> calls;
    std::vector<std::string> texts;
};

// Records the call (answering true, as CheckUsers is asked) with the chunk it came from, once per
// run of a chunk.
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

class ScreenTest : public MenuEnvironmentTest
{
protected:
    using TWindow = VT51::TWindow;

    // The services, with the sounds given.
    void StartScreenServices(const std::vector<std::string>& sounds)
    {
        const std::string root = mResources.Root();
        VT51::TFile::SetUserDataDirs(VT51::str((root + "/user").c_str()), VT51::str((root + "/common").c_str()),
                                     VT51::str((root + "/desktop").c_str()));
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "TWVudVRlc3Q=");
        VT51::TPlatform::SetConfig("cheatmode", "0");
        StartServices(sounds);
        mWindows = std::make_unique<VT51::TWindowManager>();
        mScreen = new VT51::TScreen();
        mWindows->SetScreen(mScreen);
        mScript = new VT51::TWindowScript(nullptr);
        mWindows->AttachWindowScript(mScript);
        TSettings::CreateSettings();
        TUtils::Create();
    }
    void TearDown() override
    {
        mWindows->BeginShutdown(); // the screens go first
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

    // Replaces the functions by recorders (again, after a service published its own).
    void Record(std::span<const char* const> names)
    {
        lua_State* L = mScript->GetOwnState();
        for (const char* name : names)
        {
            lua_pushlightuserdata(L, &mRecord);
            lua_pushstring(L, name);
            lua_pushcclosure(L, &RecordCall, 2);
            lua_setfield(L, LUA_GLOBALSINDEX, name);
        }
    }
    TScriptRecord Take() { return std::exchange(mRecord, {}); }

    TWindow* Child(const char* name) { return mScreen->GetChildWindow(name, -1); }
    template <class T>
    T* ChildAs(const char* name)
    {
        TWindow* child = Child(name);
        return child ? child->GetCast<T>() : nullptr;
    }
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
        VT51::TText* text = ChildAs<VT51::TText>(name);
        return text ? text->GetText().get_utf8() : "(no text)";
    }
    // The value of a global of the window script as text ("nil" when it is nil).
    std::string Global(const char* name)
    {
        lua_State* L = mScript->GetOwnState();
        lua_getglobal(L, name);
        const char* text = lua_tostring(L, -1);
        std::string value = text ? text : luaL_typename(L, -1);
        lua_pop(L, 1);
        return value;
    }
    static TUserData& Progress() { return *TUserData::GetInstance(); }

    std::unique_ptr<VT51::TWindowManager> mWindows;
    VT51::TScreen* mScreen = nullptr;
    VT51::TWindowScript* mScript = nullptr;
    TScriptRecord mRecord;
};

} // namespace menus_test
