// The direct-call binding: engine and game objects publish their operations to Lua as ordinary
// Lua functions. Each wrapper pushes a Lua C closure whose first upvalue is a full user datum
// holding the call target by value (an object pointer and a member function, or a free
// function). When Lua calls it, the arguments are read from stack index 1 on, one per parameter,
// converted to the parameter types, the target is called and its result pushed.
//
//   lua_pushdirectclosure(L, this, &TMyScreen::NextLevel, 0);   // bool NextLevel(int, str)
//   lua_setfield(L, LUA_GLOBALSINDEX, "LR_NextLevel");
//   lua_pushfunctorclosureex(L, this, &TMyScreen::Dump, 0);     // int Dump(lua_State*): raw
//   lua_setfield(L, LUA_GLOBALSINDEX, "Dump");
//
// Conversions (missing arguments read as nil; the binding checks neither count nor types and
// never raises a Lua error):
//   int, unsigned, other integers   lua_tonumber truncated and clamped to the type's range (0
//                                   when not a number; a negative number for an unsigned is 0)
//   float, double                   lua_tonumber
//   bool                            lua_toboolean (nil and false are false)
//   str, const str&                 the value's text ("" for nil or a value without text form)
//   const char*                     the string's characters ("" when it has none)
//   TLuaTable*                      a new handle pinning the argument, handed at once to
//                                   TLuaTable::DeferDelete: valid during the call and until the
//                                   owning script next cleans its deferred handles (its next
//                                   resumption or run)
//   TMessage*                       null for nil, else the message held in the user datum
// Results: void pushes nothing; bool a boolean; numbers a number; str and const char* a string;
// TMessage* a new user datum holding the message with the registry's "oxMessageMetatable" (Lua
// then owns the message; null pushes nil). A raw target answers its own result count.
//
// The object is referenced, not owned: an object that binds its operations sets the Lua names
// back to nil before it dies. Extra upvalues (nupvalues values pushed before the call) follow the
// target's user datum: they are upvalues 2 .. nupvalues + 1 of the closure.
//
// Main thread only, like the Lua states it serves.
#pragma once

#include <lua.hpp>

#include <cstdint>
#include <limits>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ox/str.h"

namespace VT51 {

class TLuaTable;
class TMessage;

namespace oxLuaBind {

// ---- argument conversions ----

// The pinned handle of a table argument (deferred for deletion, see above).
TLuaTable* ToTable(lua_State* L, int index);
// The message held by a user datum argument (null for nil or another value).
TMessage* ToMessage(lua_State* L, int index);
// The argument's text, "" for nil or a value without text form.
str ToStr(lua_State* L, int index);
// Pushes a message as a new user datum owning it, with the "oxMessageMetatable" metatable; nil
// for null.
void PushMessage(lua_State* L, TMessage* message);
// Pushes the text as a Lua string.
void PushStr(lua_State* L, const str& text);

template <class T, class = void>
struct TArg;

template <class T>
struct TArg<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    static T Get(lua_State* L, int index)
    {
        const lua_Number value = lua_tonumber(L, index);
        // A plain cast of an out-of-range value is undefined: clamp to the parameter's range.
        using TLimits = std::numeric_limits<T>;
        if (!(value == value))
            return T(0);
        if constexpr (std::is_signed_v<T>)
        {
            if (value <= lua_Number(TLimits::min()))
                return TLimits::min();
            if (value >= lua_Number(TLimits::max()))
                return TLimits::max();
            return T(value);
        }
        else
        {
            // A negative number is below the parameter's range like any other: it becomes 0,
            // not a wrapped count of about four thousand million.
            if (value >= lua_Number(TLimits::max()))
                return TLimits::max();
            if (value <= 0)
                return T(0);
            return T(value);
        }
    }
};

template <class T>
struct TArg<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    static T Get(lua_State* L, int index) { return T(lua_tonumber(L, index)); }
};

template <>
struct TArg<bool>
{
    static bool Get(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }
};

template <>
struct TArg<str>
{
    static str Get(lua_State* L, int index) { return ToStr(L, index); }
};

template <>
struct TArg<const char*>
{
    static const char* Get(lua_State* L, int index)
    {
        const char* text =
            lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER ? lua_tostring(L, index) : nullptr;
        return text ? text : "";
    }
};

template <>
struct TArg<TLuaTable*>
{
    static TLuaTable* Get(lua_State* L, int index) { return ToTable(L, index); }
};

template <>
struct TArg<TMessage*>
{
    static TMessage* Get(lua_State* L, int index) { return ToMessage(L, index); }
};

// Parameters are read by their plain type: `const str&` reads a str.
template <class T>
using TPlain = std::remove_cv_t<std::remove_reference_t<T>>;

// ---- results ----

template <class R, class = void>
struct TResult;

template <class R>
struct TResult<R, std::enable_if_t<std::is_arithmetic_v<R> && !std::is_same_v<R, bool>>>
{
    static int Push(lua_State* L, R value)
    {
        lua_pushnumber(L, lua_Number(value));
        return 1;
    }
};

template <>
struct TResult<bool>
{
    static int Push(lua_State* L, bool value)
    {
        lua_pushboolean(L, value ? 1 : 0);
        return 1;
    }
};

template <>
struct TResult<str>
{
    static int Push(lua_State* L, const str& value)
    {
        PushStr(L, value);
        return 1;
    }
};

template <>
struct TResult<const char*>
{
    static int Push(lua_State* L, const char* value)
    {
        lua_pushstring(L, value ? value : "");
        return 1;
    }
};

template <>
struct TResult<TMessage*>
{
    static int Push(lua_State* L, TMessage* value)
    {
        PushMessage(L, value);
        return 1;
    }
};

// Reads the arguments (Lua index 1 on) into a tuple in parameter order, calls, pushes the result.
template <class R, class... Args, class TCall, size_t... I>
int CallWithArgs(lua_State* L, TCall&& call, std::index_sequence<I...>)
{
    // Braced initialisation evaluates the conversions left to right.
    std::tuple<TPlain<Args>...> args{TArg<TPlain<Args>>::Get(L, int(I) + 1)...};
    if constexpr (std::is_void_v<R>)
    {
        std::apply(call, args);
        return 0;
    }
    else
    {
        return TResult<TPlain<R>>::Push(L, std::apply(call, args));
    }
}

// The target's user datum: always upvalue 1 (see PushTarget).
template <class TTarget>
TTarget& Target(lua_State* L)
{
    return *static_cast<TTarget*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Pushes the closure with a user datum holding target as upvalue 1, followed by the nupvalues
// values the caller pushed.
template <class TTarget>
void PushTarget(lua_State* L, const TTarget& target, lua_CFunction dispatcher, int nupvalues)
{
    static_assert(std::is_trivially_copyable_v<TTarget> && std::is_trivially_destructible_v<TTarget>,
                  "a bound target is kept in a Lua user datum without a finaliser");
    void* block = lua_newuserdata(L, sizeof(TTarget));
    new (block) TTarget(target);
    if (nupvalues > 0)
        lua_insert(L, -(nupvalues + 1));
    lua_pushcclosure(L, dispatcher, nupvalues + 1);
}

template <class TClass, class TMember>
struct TMemberTarget
{
    TClass* object;
    TMember member;
};

template <class TFunction>
struct TFreeTarget
{
    TFunction function;
};

template <class TClass, class R, class... Args>
int DispatchMember(lua_State* L)
{
    auto& target = Target<TMemberTarget<TClass, R (TClass::*)(Args...)>>(L);
    TClass* object = target.object;
    auto member = target.member;
    return CallWithArgs<R, Args...>(
        L, [object, member](auto&&... a) -> R { return (object->*member)(std::forward<decltype(a)>(a)...); },
        std::index_sequence_for<Args...>{});
}

template <class TClass, class R, class... Args>
int DispatchConstMember(lua_State* L)
{
    auto& target = Target<TMemberTarget<TClass, R (TClass::*)(Args...) const>>(L);
    const TClass* object = target.object;
    auto member = target.member;
    return CallWithArgs<R, Args...>(
        L, [object, member](auto&&... a) -> R { return (object->*member)(std::forward<decltype(a)>(a)...); },
        std::index_sequence_for<Args...>{});
}

template <class R, class... Args>
int DispatchFree(lua_State* L)
{
    auto function = Target<TFreeTarget<R (*)(Args...)>>(L).function;
    return CallWithArgs<R, Args...>(
        L, [function](auto&&... a) -> R { return function(std::forward<decltype(a)>(a)...); },
        std::index_sequence_for<Args...>{});
}

template <class TClass>
int DispatchRawMember(lua_State* L)
{
    auto& target = Target<TMemberTarget<TClass, int (TClass::*)(lua_State*)>>(L);
    return (target.object->*target.member)(L);
}

int DispatchRawFree(lua_State* L);

} // namespace oxLuaBind

// Member form: calls object->member(converted arguments). The member may be virtual (the
// object's own override runs) and may belong to a base class of the object.
template <class TObject, class TClass, class R, class... Args>
void lua_pushdirectclosure(lua_State* L, TObject* object, R (TClass::*member)(Args...), int nupvalues)
{
    using TTarget = oxLuaBind::TMemberTarget<TClass, R (TClass::*)(Args...)>;
    oxLuaBind::PushTarget(L, TTarget{static_cast<TClass*>(object), member},
                          &oxLuaBind::DispatchMember<TClass, R, Args...>, nupvalues);
}

template <class TObject, class TClass, class R, class... Args>
void lua_pushdirectclosure(lua_State* L, TObject* object, R (TClass::*member)(Args...) const, int nupvalues)
{
    using TTarget = oxLuaBind::TMemberTarget<TClass, R (TClass::*)(Args...) const>;
    oxLuaBind::PushTarget(L, TTarget{static_cast<TClass*>(object), member},
                          &oxLuaBind::DispatchConstMember<TClass, R, Args...>, nupvalues);
}

// Free-function form.
template <class R, class... Args>
void lua_pushdirectclosure(lua_State* L, R (*function)(Args...), int nupvalues)
{
    oxLuaBind::PushTarget(L, oxLuaBind::TFreeTarget<R (*)(Args...)>{function}, &oxLuaBind::DispatchFree<R, Args...>,
                          nupvalues);
}

// Raw member form: the member reads its arguments from the Lua state itself and answers its
// number of results.
template <class TObject, class TClass>
void lua_pushfunctorclosureex(lua_State* L, TObject* object, int (TClass::*member)(lua_State*), int nupvalues)
{
    using TTarget = oxLuaBind::TMemberTarget<TClass, int (TClass::*)(lua_State*)>;
    oxLuaBind::PushTarget(L, TTarget{static_cast<TClass*>(object), member}, &oxLuaBind::DispatchRawMember<TClass>,
                          nupvalues);
}

// Raw free form.
void lua_pushfunctorclosure(lua_State* L, lua_CFunction function, int nupvalues);

// Convenience: binds the closure the call pushes as the global `name` of L.
//   oxLuaBindGlobal(L, "GetTimer", [&] { lua_pushdirectclosure(L, platform, &TPlatform::GetTime, 0); });
template <class TPush>
void oxLuaBindGlobal(lua_State* L, const char* name, TPush&& push)
{
    push();
    lua_setfield(L, LUA_GLOBALSINDEX, name);
}

} // namespace VT51
