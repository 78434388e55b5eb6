// Shared set-up of the shell tests: a window manager with a screen and a window script whose
// screen-opening functions record their calls instead of opening screens, a fresh progress and
// fresh scene utilities.
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "toolkit/shelllink.h"
#include "support/lua_eval.h"

namespace shell_test {

// The script functions that open, close or build screens, replaced by recorders: each call is
// kept as "Name(arg,...)".
constexpr const char* kRecordedFunctions[] = {"SwapToModal", "DoModal", "QuitToMainMenu", "CreateScenes",
                                              "CloseWindow"};

class TRecordingScript
{
public:
    TRecordingScript()
    {
        mManager = std::make_unique<VT51::TWindowManager>();
        mScreen = new VT51::TScreen();
        mManager->SetScreen(mScreen);
        mScript = new VT51::TWindowScript(nullptr);
        mManager->AttachWindowScript(mScript);
        std::string chunk = "recorded = {}\n"
                            "local function recorder(name)\n"
                            "  return function(...)\n"
                            "    local parts = {}\n"
                            "    for i = 1, select('#', ...) do parts[i] = tostring(select(i, ...)) end\n"
                            "    recorded[#recorded + 1] = name .. '(' .. table.concat(parts, ',') .. ')'\n"
                            "  end\n"
                            "end\n";
        for (const char* name : kRecordedFunctions)
            chunk += std::string(name) + " = recorder('" + name + "')\n";
        lua_State* L = mScript->GetOwnState();
        EXPECT_EQ(0, luaL_dostring(L, chunk.c_str()));
    }
    ~TRecordingScript()
    {
        mManager->BeginShutdown();
        mManager->AttachWindowScript(nullptr);
        delete mScript;
        mManager.reset();
    }
    TRecordingScript(const TRecordingScript&) = delete;
    TRecordingScript& operator=(const TRecordingScript&) = delete;

    // The calls recorded since the last Take.
    std::vector<std::string> Take()
    {
        lua_State* L = mScript->GetOwnState();
        std::vector<std::string> calls;
        lua_getglobal(L, "recorded");
        for (int i = 1;; ++i)
        {
            lua_rawgeti(L, -1, i);
            if (lua_isnil(L, -1))
            {
                lua_pop(L, 1);
                break;
            }
            calls.push_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        luaL_dostring(L, "recorded = {}");
        return calls;
    }

    // Runs the chunk and answers its one result as text ("nil", "true", "false", the value or
    // "error: ...").
    std::string Eval(const std::string& expression) { return EvalLuaToText(mScript->GetOwnState(), expression); }

    VT51::TWindowManager& Manager() { return *mManager; }
    VT51::TScreen* Screen() { return mScreen; }
    VT51::TWindowScript* Script() { return mScript; }

private:
    std::unique_ptr<VT51::TWindowManager> mManager;
    VT51::TScreen* mScreen = nullptr;
    VT51::TWindowScript* mScript = nullptr;
};

// The recording script, then a progress over no database and the scene utilities; the
// configuration value "ox_context" starts empty.
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mScripts = std::make_unique<TRecordingScript>();
        mProgress = TUserData::Create(nullptr, nullptr);
        mUtils = TUtils::Create();
        VT51::TPlatform::SetConfig(TUtils::kContextKey, "");
    }
    void TearDown() override
    {
        TUtils::Delete();
        TUserData::Delete();
        TStatistics::Delete();
        GetShellLink() = TShellLink();
        mScripts.reset();
        VT51::TPlatform::SetConfig(TUtils::kContextKey, "");
    }

    // Progress in the mode (0 story, 1 expert) with the highest level reached and the current one.
    void SetProgress(int mode, unsigned highLevel, unsigned currentLevel)
    {
        mProgress->mGameMode = mode;
        mProgress->mModeIndex = mode;
        mProgress->Mode().mHighLevel = highLevel;
        mProgress->SetCurrLevelNum(currentLevel);
    }
    static std::string Context() { return VT51::TPlatform::GetConfig(TUtils::kContextKey).get_utf8(); }

    std::unique_ptr<TRecordingScript> mScripts;
    TUserData* mProgress = nullptr;
    TUtils* mUtils = nullptr;
};

} // namespace shell_test
