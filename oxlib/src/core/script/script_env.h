// The standard environment the script host installs in every Lua state it sets up.
#pragma once

#include <lua.hpp>

namespace VT51 {

// Opens the base, package, table and string libraries, installs the engine's file loading
// (see lua_loader.h), "_ALERT", "DebugOut", "toparams", the table dumper and "GetClosure".
void oxLuaOpenEnvironment(lua_State* L);

// The "_ALERT" function: writes "Lua error: <message>" for the value on top of the stack.
int oxLuaAlert(lua_State* L);

} // namespace VT51
