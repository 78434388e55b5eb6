// The non-template part of the direct-call binding: conversions of tables, messages and texts.
#include "ox/luabind.h"

#include "ox/luatable.h"

namespace VT51::oxLuaBind {

TLuaTable* ToTable(lua_State* L, int index)
{
    // A copy is pushed so that the argument stays in its slot when the handle takes the value.
    lua_pushvalue(L, index);
    TLuaTable* table = new TLuaTable(L);
    // The handle is queued for its script to free, so the caller must not delete it.
    TLuaTable::DeferDelete(table);
    return table;
}

TMessage* ToMessage(lua_State* L, int index)
{
    // The message user datum holds exactly one message pointer (see PushMessage).
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) < sizeof(TMessage*))
        return nullptr;
    return *static_cast<TMessage**>(lua_touserdata(L, index));
}

str ToStr(lua_State* L, int index)
{
    const int type = lua_type(L, index);
    // Checked first so that other types give an empty text. A number passes, and lua_tolstring
    // then turns it into a string in its stack slot.
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return str();
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return text ? str(text, int(length)) : str();
}

void PushMessage(lua_State* L, TMessage* message)
{
    if (!message)
    {
        lua_pushnil(L);
        return;
    }
    *static_cast<TMessage**>(lua_newuserdata(L, sizeof(TMessage*))) = message;
    lua_getfield(L, LUA_REGISTRYINDEX, "oxMessageMetatable");
    lua_setmetatable(L, -2);
}

void PushStr(lua_State* L, const str& text)
{
    // The explicit length keeps text with embedded zero bytes whole.
    lua_pushlstring(L, text.get_utf8(), size_t(text.bytes()));
}

int DispatchRawFree(lua_State* L)
{
    return Target<TFreeTarget<lua_CFunction>>(L).function(L);
}

} // namespace VT51::oxLuaBind

namespace VT51 {

// Wraps the plain function in a target object, which DispatchRawFree fetches back from the running
// closure and calls with the same state.
void lua_pushfunctorclosure(lua_State* L, lua_CFunction function, int nupvalues)
{
    oxLuaBind::PushTarget(L, oxLuaBind::TFreeTarget<lua_CFunction>{function}, &oxLuaBind::DispatchRawFree, nupvalues);
}

} // namespace VT51
