// A window manager with a window script whose Lua global "SetProgress" records every value
// it is called with, standing in for the start loader window.
#pragma once

#include <lua.hpp>

#include <memory>
#include <sstream>
#include <vector>

#include "ox/windowmanager.h"
#include "ox/windowscript.h"

namespace toolkit_test {

class TProgressRecorder
{
public:
    TProgressRecorder() : mManager(std::make_unique<VT51::TWindowManager>()), mScript(new VT51::TWindowScript(nullptr))
    {
        mManager->AttachWindowScript(mScript);
        mScript->DoLuaString("gProgress = '' function SetProgress(p) gProgress = gProgress .. p .. ' ' end");
    }
    ~TProgressRecorder()
    {
        mManager->BeginShutdown();
        mManager->AttachWindowScript(nullptr);
        delete mScript;
    }
    TProgressRecorder(const TProgressRecorder&) = delete;
    TProgressRecorder& operator=(const TProgressRecorder&) = delete;

    // Every reported value in order; the record starts empty again.
    std::vector<int> Take()
    {
        lua_State* L = mScript->GetOwnState();
        lua_getglobal(L, "gProgress");
        std::istringstream values(lua_tostring(L, -1));
        lua_pop(L, 1);
        mScript->DoLuaString("gProgress = ''");
        std::vector<int> reports;
        for (int value; values >> value;)
            reports.push_back(value);
        return reports;
    }

private:
    std::unique_ptr<VT51::TWindowManager> mManager;
    VT51::TWindowScript* mScript;
};

} // namespace toolkit_test
