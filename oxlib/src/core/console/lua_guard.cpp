/*
 * Ties Lua C closures to a C++ object through a shared cell. PushClosure stores a copy of the
 * cell's shared pointer in a Lua userdata and makes that an upvalue; Object reads it back while
 * the closure runs, and UnbindGlobal uses it to recognise this guard's own closures. One metatable
 * per Lua state both marks such a datum and runs CollectCell on it.
 */
#include "core/console/lua_guard.h"

#include <lua.hpp>

#include <new>

#include "ox/luabind.h"

namespace VT51 {
namespace {

using TCell = std::shared_ptr<void*>;

const char kCellMetatable[] = "oxGuardCellMetatable";

int CollectCell(lua_State* L)
{
    static_cast<TCell*>(lua_touserdata(L, 1))->~TCell();
    return 0;
}

// The guard's cell datum of the value at index, or null when the value is something else.
TCell* ToCell(lua_State* L, int index)
{
    if (!lua_isuserdata(L, index) || !lua_getmetatable(L, index))
        return nullptr;
    luaL_getmetatable(L, kCellMetatable);
    const bool isCell = lua_rawequal(L, -1, -2) != 0;
    // Popping both metatables first lets a negative index mean the same slot again below.
    lua_pop(L, 2);
    return isCell ? static_cast<TCell*>(lua_touserdata(L, index)) : nullptr;
}

// Upvalue 1 of a raw binding closure is the binding's own target; the cell follows it.
constexpr int kCellUpvalue = 2;

} // namespace

TLuaGuard::TLuaGuard(void* object) : mCell(std::make_shared<void*>(object)) {}

TLuaGuard::~TLuaGuard()
{
    *mCell = nullptr;
}

void TLuaGuard::PushClosure(lua_State* L, lua_CFunction function)
{
    void* block = lua_newuserdata(L, sizeof(TCell));
    // Lua hands out raw memory, so the shared pointer is constructed in place; CollectCell only
    // runs its destructor, since Lua frees the block.
    new (block) TCell(mCell);
    if (luaL_newmetatable(L, kCellMetatable))
    {
        lua_pushcfunction(L, CollectCell);
        lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    lua_pushfunctorclosure(L, function, 1);
}

void TLuaGuard::BindGlobal(lua_State* L, const char* name, lua_CFunction function)
{
    if (!L)
        return;
    PushClosure(L, function);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
}

void TLuaGuard::UnbindGlobal(lua_State* L, const char* name)
{
    if (!L)
        return;
    const int top = lua_gettop(L);
    lua_getfield(L, LUA_GLOBALSINDEX, name);
    if (lua_iscfunction(L, -1) && lua_getupvalue(L, -1, kCellUpvalue))
    {
        const TCell* cell = ToCell(L, -1);
        if (cell && *cell == mCell)
        {
            lua_pushnil(L);
            lua_setfield(L, LUA_GLOBALSINDEX, name);
        }
    }
    // lua_getupvalue pushes a value only when it succeeds, so the saved top restores the stack on
    // each path.
    lua_settop(L, top);
}

void* TLuaGuard::Object(lua_State* L)
{
    const TCell* cell = ToCell(L, lua_upvalueindex(kCellUpvalue));
    return cell ? **cell : nullptr;
}

} // namespace VT51
