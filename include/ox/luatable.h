// Handles that keep a Lua value alive for engine code beyond the call that handed it over: a
// button's command function, a window's style table, a message built in Lua.
//
// A handle pins its value in the Lua registry under the handle's own address (a light-userdata
// key), so engine code fetches the value with
//     lua_pushlightuserdata(L, handle); lua_gettable(L, LUA_REGISTRYINDEX);
// on any thread of the handle's state, or simply handle->Push(L). Because the key is the
// address, a handle is never copied bit by bit: the copy constructor pins the value again.
//
// The value is pinned against the main thread of its Lua state even when the handle is made
// inside a coroutine, so a handle stays usable after that coroutine has ended and been
// collected. A handle whose script has already closed its state is released without touching
// it. Main thread only.
#pragma once

#include "ox/color.h"
#include "ox/str.h"

struct lua_State;

namespace VT51 {

class TLuaObjectWrapper
{
public:
    // Pins the value at the top of L's stack and removes it from the stack.
    explicit TLuaObjectWrapper(lua_State* L);
    // Pins other's value a second time, under this handle's address.
    TLuaObjectWrapper(const TLuaObjectWrapper& other);
    TLuaObjectWrapper& operator=(const TLuaObjectWrapper&) = delete;
    // Unpins the value (it may then be collected).
    virtual ~TLuaObjectWrapper();

    // The main thread of the value's Lua state.
    lua_State* GetState() const { return mState; }
    // Pushes the value onto L's stack (L: the handle's state or one of its coroutines).
    void Push(lua_State* L) const;
    void Push() const { Push(mState); }

private:
    lua_State* mState;
    bool mManaged; // made in a state the script host closes: check it is still open
};

// A pinned function that engine code will call (button commands, injected commands).
class TLuaFunction : public TLuaObjectWrapper
{
public:
    using TLuaObjectWrapper::TLuaObjectWrapper;
};

// A pinned table with typed reads. Reads never raise a Lua error and leave the stack as they
// found it; a handle on a value that is not a table reads every entry as absent.
class TLuaTable : public TLuaObjectWrapper
{
public:
    using TLuaObjectWrapper::TLuaObjectWrapper;

    // Pushes table[key] onto GetState()'s stack and answers true; when the entry is nil,
    // pushes nothing and answers false.
    bool PushValue(double key) const;
    bool PushValue(const char* name) const;

    // The entry as a number (a present value that is not a number or numeric text reads 0), or
    // the default when the entry is nil.
    double GetNumber(double key, double defaultValue) const;
    double GetNumber(const char* name, double defaultValue) const;
    // The entry's text (numbers become text, a value without a text form gives ""), or the
    // default when the entry is nil.
    str GetString(double key, const str& defaultValue) const;
    str GetString(const char* name, const str& defaultValue) const;
    // A new handle (the caller owns it) on the entry when it is a table; null otherwise.
    TLuaTable* GetTable(double key) const;
    // When the entry is a table, its entries 1 to 4 as red, green, blue and alpha, each
    // defaulting to the default colour's component; otherwise the default colour.
    TColor GetColor(double key, const TColor& defaultValue) const;
    // The table's length (the # operator without metamethods).
    int GetSize() const;

    // Hands the handle to the script that owns its Lua state, which deletes it the next time
    // it cleans its deferred handles (its next resumption, its next run of a function, or its
    // destruction). Until then the handle stays usable.
    static void DeferDelete(TLuaTable* table);

private:
    // Pushes table[key] (key pushed by pushKey) and answers true, or pushes nothing and answers
    // false for a nil entry or a handle that is not on a table.
    template <class TPushKey>
    bool PushEntry(TPushKey pushKey) const;
    template <class TPushKey>
    double NumberAt(TPushKey pushKey, double defaultValue) const;
    template <class TPushKey>
    str StringAt(TPushKey pushKey, const str& defaultValue) const;
};

} // namespace VT51
