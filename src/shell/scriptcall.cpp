/*
 * Reaches the window manager's script through lookups that answer null when the manager or its
 * script is absent, and clears Lua globals, either outright or only after matching the object a
 * closure is bound to.
 */
#include "shell/scriptcall.h"

#include "ox/oxos.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"

VT51::TWindowScript* GetWindowScript()
{
    VT51::TWindowManager* windows = VT51::TWindowManager::GetInstance();
    return windows ? windows->GetScript() : nullptr;
}

lua_State* GetWindowScriptState()
{
    VT51::TWindowScript* script = GetWindowScript();
    return script ? script->GetOwnState() : nullptr;
}

void RunScriptCommand(const VT51::str& command)
{
    VT51::TWindowScript* script = GetWindowScript();
    if (!script)
    {
        VT51::oxWriteDbg(VT51::str::getFormatted("No window script to run: %s", command));
        return;
    }
    script->DoLuaString(command, -1, 0);
}

void WithdrawFunction(lua_State* L, const char* name)
{
    if (!L)
        return;
    lua_pushnil(L);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
}

void WithdrawMethod(lua_State* L, const char* name, const void* object)
{
    if (!L)
        return;
    lua_getfield(L, LUA_GLOBALSINDEX, name);
    // A missing upvalue pushes nothing, so the stack holds two values when this is true and one
    // otherwise, which is what the pop below counts on.
    const bool published = lua_iscfunction(L, -1) && lua_getupvalue(L, -1, 2) != nullptr;
    const bool ours = published && lua_islightuserdata(L, -1) && lua_touserdata(L, -1) == object;
    lua_pop(L, published ? 2 : 1);
    if (ours)
        WithdrawFunction(L, name);
}
