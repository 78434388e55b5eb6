/*
 * Keeps Lua values alive for engine handles and reads table entries through them. Each handle
 * stores its value in the Lua registry under its own address, so the collector spares it until the
 * destructor clears that entry. The table getters funnel through PushEntry, which fetches the
 * pinned table, looks up one key and leaves either a single value or nothing on the stack. The
 * typed getters then pop that value, so the stack ends at the height it started from.
 */
#include "ox/luatable.h"

#include "core/script/lua_values.h"
#include "ox/oxos.h"
#include "ox/script.h"

namespace VT51 {

namespace {

// Pins the value at the top of L's stack under key, removing it from the stack.
void Pin(lua_State* L, const void* key)
{
    lua_pushlightuserdata(L, const_cast<void*>(key));
    // lua_settable wants the key below the value, so the key is slid under it.
    lua_insert(L, -2);
    lua_settable(L, LUA_REGISTRYINDEX);
}

} // namespace

TLuaObjectWrapper::TLuaObjectWrapper(lua_State* L) : mState(oxLuaMainState(L)), mManaged(oxLuaStateIsManaged(mState))
{
    // The value lies on L's stack, which may be a coroutine's, while later access goes through the
    // main state; both see the same registry.
    Pin(L, this);
}

TLuaObjectWrapper::TLuaObjectWrapper(const TLuaObjectWrapper& other) : mState(other.mState), mManaged(other.mManaged)
{
    // The copy pins the value again under its own address, so either handle can be destroyed
    // first.
    other.Push(mState);
    Pin(mState, this);
}

TLuaObjectWrapper::~TLuaObjectWrapper()
{
    // A handle made in an unmanaged state skips this test, so such a state must still be open
    // here.
    if (mManaged && !oxLuaStateIsManaged(mState))
        return; // its script has closed the state, and the value with it
    lua_pushlightuserdata(mState, this);
    lua_pushnil(mState);
    lua_settable(mState, LUA_REGISTRYINDEX);
}

void TLuaObjectWrapper::Push(lua_State* L) const
{
    lua_pushlightuserdata(L, const_cast<TLuaObjectWrapper*>(this));
    lua_gettable(L, LUA_REGISTRYINDEX);
}

// On true one value is left for the caller to pop; on false the stack is unchanged. A nil entry
// counts as missing, but a stored false does not.
template <class TPushKey>
bool TLuaTable::PushEntry(TPushKey pushKey) const
{
    lua_State* L = GetState();
    Push(L);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return false;
    }
    pushKey(L);
    lua_gettable(L, -2);
    lua_remove(L, -2);
    if (lua_isnil(L, -1))
    {
        lua_pop(L, 1);
        return false;
    }
    return true;
}

// The default stands in for a missing entry only: an entry holding "abc" exists, fails to convert
// and gives 0.
template <class TPushKey>
double TLuaTable::NumberAt(TPushKey pushKey, double defaultValue) const
{
    return PushEntry(pushKey) ? oxLuaPopNumber(GetState()) : defaultValue;
}

template <class TPushKey>
str TLuaTable::StringAt(TPushKey pushKey, const str& defaultValue) const
{
    return PushEntry(pushKey) ? oxLuaPopString(GetState()) : defaultValue;
}

static auto NumberKey(double key)
{
    return [key](lua_State* L) { lua_pushnumber(L, key); };
}

// The lambda keeps the pointer, not a copy of the text, so it must be used while the name is still
// valid.
static auto NameKey(const char* name)
{
    return [name](lua_State* L) { lua_pushstring(L, name ? name : ""); };
}

bool TLuaTable::PushValue(double key) const
{
    return PushEntry(NumberKey(key));
}
bool TLuaTable::PushValue(const char* name) const
{
    return PushEntry(NameKey(name));
}

double TLuaTable::GetNumber(double key, double defaultValue) const
{
    return NumberAt(NumberKey(key), defaultValue);
}
double TLuaTable::GetNumber(const char* name, double defaultValue) const
{
    return NumberAt(NameKey(name), defaultValue);
}

str TLuaTable::GetString(double key, const str& defaultValue) const
{
    return StringAt(NumberKey(key), defaultValue);
}
str TLuaTable::GetString(const char* name, const str& defaultValue) const
{
    return StringAt(NameKey(name), defaultValue);
}

// The caller owns the returned handle and deletes it, as GetColor does.
TLuaTable* TLuaTable::GetTable(double key) const
{
    if (!PushValue(key))
        return nullptr;
    lua_State* L = GetState();
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return nullptr;
    }
    return new TLuaTable(L);
}

TColor TLuaTable::GetColor(double key, const TColor& defaultValue) const
{
    TLuaTable* color = GetTable(key);
    if (!color)
        return defaultValue;
    // Each channel falls back separately: {0.5} with a default of (1, 1, 1, 1) gives (0.5, 1, 1,
    // 1).
    const TColor result(static_cast<float>(color->GetNumber(1.0, defaultValue.r)),
                        static_cast<float>(color->GetNumber(2.0, defaultValue.g)),
                        static_cast<float>(color->GetNumber(3.0, defaultValue.b)),
                        static_cast<float>(color->GetNumber(4.0, defaultValue.a)));
    delete color;
    return result;
}

int TLuaTable::GetSize() const
{
    lua_State* L = GetState();
    Push(L);
    const int size = lua_istable(L, -1) ? static_cast<int>(lua_objlen(L, -1)) : 0;
    lua_pop(L, 1);
    return size;
}

void TLuaTable::DeferDelete(TLuaTable* table)
{
    if (!table)
        return;
    if (TScript* owner = oxLuaOwner(table->GetState()))
    {
        // The owner deletes the handle in a later clean-up, once none of its calls is in progress.
        owner->DeferDeleteTable(table);
        return;
    }
    // No script cleans this state: keeping the handle is safe, deleting it under a caller that
    // still reads it is not.
    oxWriteDbg("TLuaTable::DeferDelete: no script owns this Lua state; the handle is kept");
}

} // namespace VT51
