// Script plumbing shared by the shell's services and windows.
//
// RunScriptCommand runs a line of Lua on the window manager's script, as every scene switch,
// pause panel and loader hand-over does; without a window script it writes a debug line.
//
// PublishOnInstance<&TClass::Member, &TClass::GetInstance>(L, "Name") publishes a script
// function that finds the singleton at every call. A long-lived service publishes its functions
// once and never withdraws them, so a script may call one after the service is gone: it then
// does nothing and answers 0, "" or false instead of reaching freed memory.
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

namespace scriptcall_detail {

template <auto Member, auto Instance>
struct TOnInstance;

template <class T, class R, class... Args, R (T::*Member)(Args...), T* (*Instance)()>
struct TOnInstance<Member, Instance>
{
    static R Call(Args... args)
    {
        T* object = Instance();
        if (!object) return R();
        return (object->*Member)(args...);
    }
};

template <class T, class R, class... Args, R (T::*Member)(Args...) const, T* (*Instance)()>
struct TOnInstance<Member, Instance>
{
    static R Call(Args... args)
    {
        const T* object = Instance();
        if (!object) return R();
        return (object->*Member)(args...);
    }
};

} // namespace scriptcall_detail

template <auto Member, auto Instance>
void PublishOnInstance(lua_State* L, const char* name)
{
    VT51::lua_pushdirectclosure(L, &scriptcall_detail::TOnInstance<Member, Instance>::Call, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
}

// Publishes a free function.
template <class R, class... Args>
void PublishFunction(lua_State* L, const char* name, R (*function)(Args...))
{
    VT51::lua_pushdirectclosure(L, function, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
}

// Sets the global back to nil (a window withdrawing what it published).
void WithdrawFunction(lua_State* L, const char* name);
