/*
 * Runs an expression as a Lua chunk, turns the value on top of the stack into text and resets the
 * stack to its starting height.
 */
#include "support/lua_eval.h"

#include <lua.hpp>

std::string EvalLuaToText(lua_State* L, const std::string& expression)
{
    const int top = lua_gettop(L);
    if (luaL_dostring(L, ("return " + expression).c_str()) != 0)
    {
        // Copied before the stack is cut, since Lua may free a string once it is popped.
        std::string error = lua_tostring(L, -1);
        lua_settop(L, top);
        return "error: " + error;
    }
    std::string result = lua_gettop(L) == top   ? "nothing"
                         : lua_isnil(L, -1)     ? "nil"
                         : lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                                                : lua_tostring(L, -1);
    lua_settop(L, top);
    return result;
}
