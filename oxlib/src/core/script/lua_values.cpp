/*
 * Moves values between a Lua stack and engine types, and keeps what the engine must know about
 * each Lua universe. The typed pops take exactly one value off the stack whatever its type, so the
 * caller's stack height stays predictable. The main thread and the owning script sit in the Lua
 * registry, which all coroutines of a universe share, and are reached by raw access under private
 * addresses. The list of open states is process-wide instead, guarded by a mutex, so it can be
 * asked about a state that is already closed.
 */
#include "core/script/lua_values.h"

#include <mutex>
#include <set>

#include "ox/oxos.h"

namespace VT51 {

namespace {

// Registry keys: the addresses of these objects, unique in the process.
const char kMainThreadKey = 0;
const char kOwnerKey = 0;

std::mutex sOpenStatesLock;
std::set<lua_State*>& OpenStates()
{
    static std::set<lua_State*> states;
    return states;
}

} // namespace

str oxLuaPopString(lua_State* L)
{
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    // Copied before the pop, because Lua may collect the text once the stack no longer holds it.
    str result = text ? str(text, static_cast<int>(length)) : str();
    lua_pop(L, 1);
    return result;
}

double oxLuaPopNumber(lua_State* L)
{
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

bool oxLuaPopBool(lua_State* L)
{
    bool value = false;
    switch (lua_type(L, -1))
    {
    case LUA_TNIL: break;
    case LUA_TBOOLEAN: value = lua_toboolean(L, -1) != 0; break;
    case LUA_TNUMBER: value = lua_tonumber(L, -1) != 0; break;
    case LUA_TSTRING: oxWriteDbg(str::getFormatted("PopBool used on lua string %s", str(lua_tostring(L, -1)))); break;
    default:
        oxWriteDbg(str::getFormatted("PopBool used on a type that isn't a number, a boolean, or nil. (type: %d)",
                                     lua_type(L, -1)));
        break;
    }
    lua_pop(L, 1);
    return value;
}

TColor oxLuaPopColor(lua_State* L)
{
    float channels[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (lua_istable(L, -1))
    {
        for (int i = 0; i < 4; ++i)
        {
            // Each pushed channel buries the table one slot deeper: at i = 2 two channels lie
            // above it, so index -3 reaches it and entry 3 is read.
            lua_rawgeti(L, -1 - i, i + 1);
            channels[i] = static_cast<float>(lua_tonumber(L, -1));
        }
        lua_pop(L, 4);
    }
    lua_pop(L, 1);
    return TColor(channels[0], channels[1], channels[2], channels[3]);
}

lua_State* oxLuaMainState(lua_State* L)
{
    // lua_pushthread pushes the thread in both cases and answers nonzero for a main thread, so
    // each path has one value to pop.
    if (lua_pushthread(L))
    {
        lua_pop(L, 1);
        return L;
    }
    lua_pop(L, 1);
    lua_pushlightuserdata(L, const_cast<char*>(&kMainThreadKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_State* main = lua_tothread(L, -1);
    lua_pop(L, 1);
    return main ? main : L;
}

void oxLuaRecordMainState(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&kMainThreadKey));
    // A coroutine records nothing; the key and the thread are both dropped.
    if (lua_pushthread(L))
        lua_rawset(L, LUA_REGISTRYINDEX);
    else
        lua_pop(L, 2);
}

TScript* oxLuaOwner(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&kOwnerKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    TScript* owner = lua_islightuserdata(L, -1) ? static_cast<TScript*>(lua_touserdata(L, -1)) : nullptr;
    lua_pop(L, 1);
    return owner;
}

void oxLuaSetOwner(lua_State* L, TScript* owner)
{
    lua_pushlightuserdata(L, const_cast<char*>(&kOwnerKey));
    if (owner)
        lua_pushlightuserdata(L, owner);
    else
        lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void oxLuaStateOpened(lua_State* L)
{
    std::lock_guard<std::mutex> lock(sOpenStatesLock);
    OpenStates().insert(L);
}

void oxLuaStateClosed(lua_State* L)
{
    std::lock_guard<std::mutex> lock(sOpenStatesLock);
    OpenStates().erase(L);
}

bool oxLuaStateIsManaged(lua_State* L)
{
    std::lock_guard<std::mutex> lock(sOpenStatesLock);
    return OpenStates().count(L) != 0;
}

} // namespace VT51
