/*
 * Looks up window style values in Lua tables, with typed getters built on one shared search. A
 * getter answers its default, or null, when there is no table or no value; otherwise _GetTag
 * leaves the value on top of the Lua stack and the getter converts it from there. The search tries
 * the style's own table, then the global default style, then that style's chain of parents.
 */
#include "ox/windowstyle.h"

#include "core/script/lua_values.h"
#include "ox/luatable.h"

namespace VT51 {

namespace {

constexpr const char* kDefaultStyleGlobal = "gCurrentDefaultStyle";
constexpr const char* kParentKey = "parent";
// Longest default-style chain followed: a script that makes a style its own ancestor must not
// hang the window system.
constexpr int kMaxStyleDepth = 256;

} // namespace

TWindowStyle::TWindowStyle(TLuaTable* style) : mStyle(style) {}

TWindowStyle::~TWindowStyle() = default;

// On true exactly one value has been added to the Lua stack; on false the stack is as before. A
// key found only in the default style's parent is reached at depth 2: own table, default style,
// parent.
bool TWindowStyle::_GetTag(const char* key, bool allowDefaultStyle) const
{
    if (!mStyle)
        return false;
    lua_State* L = mStyle->GetState();
    mStyle->Push(L);
    for (int depth = 0; depth < kMaxStyleDepth; ++depth)
    {
        const bool first = depth == 0;
        // On top: the table being searched.
        if (lua_istable(L, -1))
        {
            lua_getfield(L, -1, key);
        }
        else
        {
            // Only the first turn can get here, because later turns leave the loop when the next
            // value is not a table.
            lua_getglobal(L, key);
        }
        // Only nil counts as missing, so a stored false ends the search and overrides a true
        // further along.
        if (!lua_isnil(L, -1))
        {
            lua_remove(L, -2); // the table searched
            return true;
        }
        lua_pop(L, 1);
        if (first && !allowDefaultStyle)
            break;
        if (first)
        {
            lua_getglobal(L, kDefaultStyleGlobal);
        }
        else
        {
            lua_getfield(L, -1, kParentKey);
        }
        lua_remove(L, -2); // the table searched
        if (!lua_istable(L, -1))
            break;
    }
    // Each way out of the loop leaves one slot behind, either the last table searched or the value
    // that was not a table.
    lua_pop(L, 1);
    return false;
}

str TWindowStyle::GetString(const str& key, const str& defaultValue) const
{
    if (!mStyle)
        return defaultValue;
    // Declared after the null test because it needs the style's Lua state; the other getters keep
    // the same order.
    TLuaStackGuard guard(mStyle->GetState());
    return _GetTag(key.get_utf8(), true) ? oxLuaPopString(mStyle->GetState()) : defaultValue;
}

double TWindowStyle::GetNumber(const str& key, double defaultValue) const
{
    if (!mStyle)
        return defaultValue;
    TLuaStackGuard guard(mStyle->GetState());
    return _GetTag(key.get_utf8(), true) ? oxLuaPopNumber(mStyle->GetState()) : defaultValue;
}

bool TWindowStyle::GetBool(const str& key, bool defaultValue) const
{
    if (!mStyle)
        return defaultValue;
    TLuaStackGuard guard(mStyle->GetState());
    return _GetTag(key.get_utf8(), true) ? oxLuaPopBool(mStyle->GetState()) : defaultValue;
}

TColor TWindowStyle::GetColor(const str& key, const TColor& defaultValue) const
{
    if (!mStyle)
        return defaultValue;
    TLuaStackGuard guard(mStyle->GetState());
    return _GetTag(key.get_utf8(), true) ? oxLuaPopColor(mStyle->GetState()) : defaultValue;
}

// A table found is wrapped in a new object, which the caller receives; null means the key was not
// found.
TLuaTable* TWindowStyle::GetTable(const str& key)
{
    if (!mStyle)
        return nullptr;
    TLuaStackGuard guard(mStyle->GetState());
    return _GetTag(key.get_utf8(), true) ? new TLuaTable(mStyle->GetState()) : nullptr;
}

TLuaFunction* TWindowStyle::GetFunction(const str& key) const
{
    if (!mStyle)
        return nullptr;
    TLuaStackGuard guard(mStyle->GetState());
    return _GetTag(key.get_utf8(), true) ? new TLuaFunction(mStyle->GetState()) : nullptr;
}

} // namespace VT51
