/*
 * Replaces Lua globals with closures that turn each call into text such as "Name(1,abc)" and store
 * it in call order, for exact or partial matching afterwards.
 */
#include "support/script_recorder.h"

#include <lua.hpp>

namespace VT51::Testing {

int ScriptRecorder::RecordCall(lua_State* L)
{
    auto* recorder = static_cast<ScriptRecorder*>(lua_touserdata(L, lua_upvalueindex(1)));
    std::string call = std::string(lua_tostring(L, lua_upvalueindex(2))) + "(";
    for (int i = 1; i <= lua_gettop(L); ++i)
    {
        // Strings and numbers convert; other values give null and appear as their type name, so
        // true is recorded as "boolean".
        const char* text = lua_tostring(L, i);
        call += (i > 1 ? "," : "") + std::string(text ? text : luaL_typename(L, i));
    }
    recorder->mCalls.push_back(call + ")");
    return 0;
}

void ScriptRecorder::Attach(lua_State* L, std::initializer_list<const char*> functions)
{
    for (const char* name : functions)
    {
        // The closure holds a bare pointer, so the recorder must outlive every call to these
        // functions.
        lua_pushlightuserdata(L, this);
        lua_pushstring(L, name);
        lua_pushcclosure(L, &RecordCall, 2);
        lua_setfield(L, LUA_GLOBALSINDEX, name);
    }
}

bool ScriptRecorder::Recorded(const std::string& call) const
{
    for (const std::string& recorded : mCalls)
        if (recorded == call)
            return true;
    return false;
}

bool ScriptRecorder::RecordedContaining(const std::string& fragment) const
{
    for (const std::string& recorded : mCalls)
        if (recorded.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace VT51::Testing
