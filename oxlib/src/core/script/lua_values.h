// Conversions of Lua values for engine code, and the bookkeeping that lets engine handles find
// the state a Lua value lives in safely.
#pragma once

#include <lua.hpp>

#include "ox/color.h"
#include "ox/str.h"

namespace VT51 {

class TScript;

// Typed pops: each converts the value at the top of L's stack and removes it.
// Text of the value (a number gives its Lua text; a value without a text form gives "").
str oxLuaPopString(lua_State* L);
// The value as a number (a numeric string converts; anything else gives 0).
double oxLuaPopNumber(lua_State* L);
// nil false, a boolean itself, a number true unless 0; a string or any other type is false
// and written to the debug output, since a script meant something else.
bool oxLuaPopBool(lua_State* L);
// Entries 1 to 4 of a table as red, green, blue, alpha (a missing entry reads 0); a value that
// is not a table gives a colour of zeros.
TColor oxLuaPopColor(lua_State* L);

// The main thread of the Lua universe L belongs to. Values pinned by engine handles are kept
// against it, because a coroutine's own state is freed once the coroutine is collected.
lua_State* oxLuaMainState(lua_State* L);
// Records L (a main thread) as its universe's main thread so that its coroutines find it.
void oxLuaRecordMainState(lua_State* L);

// The script that created L's universe (as recorded by oxLuaSetOwner), or null. Kept in the
// registry, where script code cannot replace it.
TScript* oxLuaOwner(lua_State* L);
void oxLuaSetOwner(lua_State* L, TScript* owner);

// States the script host has opened and not yet closed. Handles made in a state the host
// manages check this before touching it, so a handle that outlives its script does no harm.
void oxLuaStateOpened(lua_State* L);
void oxLuaStateClosed(lua_State* L);
bool oxLuaStateIsManaged(lua_State* L);

// Saves the stack height of L and sets it back when leaving the scope.
class TLuaStackGuard
{
public:
    explicit TLuaStackGuard(lua_State* L) : mState(L), mTop(lua_gettop(L)) {}
    ~TLuaStackGuard() { lua_settop(mState, mTop); }
    TLuaStackGuard(const TLuaStackGuard&) = delete;
    TLuaStackGuard& operator=(const TLuaStackGuard&) = delete;

private:
    lua_State* mState;
    int mTop;
};

} // namespace VT51
