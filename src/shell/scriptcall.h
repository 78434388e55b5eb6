// Script plumbing shared by the shell's services and windows: RunScriptCommand runs a line of
// Lua on the window manager's script, as every scene switch, pause panel and loader hand-over
// does (without a window script it writes a debug line); free functions and bound members are
// published and windows withdraw what they published. Singletons publish through
// toolkit/script_singleton.h.
#pragma once

#include <lua.hpp>

#include "ox/luabind.h"
#include "ox/str.h"

namespace VT51 {
class TWindowScript;
}

// The window manager's script, or null.
VT51::TWindowScript* GetWindowScript();
// The window script's state, or null.
lua_State* GetWindowScriptState();
// Runs the whole text on the window script, keeping no results.
void RunScriptCommand(const VT51::str& command);

// Publishes a free function.
template <class R, class... Args>
void PublishFunction(lua_State* L, const char* name, R (*function)(Args...))
{
    VT51::lua_pushdirectclosure(L, function, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
}

// Publishes a member function bound to the object (a window or service publishing its own). The
// closure keeps the object's address as its second upvalue, for WithdrawMethod.
template <class TObject, class TMethod>
void PublishMethod(lua_State* L, const char* name, TObject* object, TMethod method)
{
    lua_pushlightuserdata(L, const_cast<void*>(static_cast<const void*>(object)));
    VT51::lua_pushdirectclosure(L, object, method, 1);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
}

// Sets the global back to nil (a window withdrawing what it published).
void WithdrawFunction(lua_State* L, const char* name);
// The same, only while the global is still the method the object published: a screen opened in
// place of one of its kind (the developers' console reopens any screen) publishes the same names
// before the one it replaces is deleted, and keeps them.
void WithdrawMethod(lua_State* L, const char* name, const void* object);
