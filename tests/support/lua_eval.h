// Runs "return <expression>" on a Lua state and answers its first result as text, for tests
// that drive script functions: "nothing", "nil", "true", "false", the value, or "error: ...".
// The stack is left as it was.
#pragma once

#include <string>

struct lua_State;

std::string EvalLuaToText(lua_State* L, const std::string& expression);
