// Script functions of a long-lived game singleton. Each published function is a plain function
// that finds the instance through TClass::GetInstance at every call, so the names the scripts
// keep after the object is deleted stay harmless: they then do nothing and answer 0, "" or false.
//
//   PublishOnInstance<&TUserData::GetCurrLevelNum>(L, "GetCurrLevelNum");
#pragma once

#include <lua.hpp>

#include <type_traits>

#include "ox/luabind.h"

namespace script_singleton_detail {

// Enumerations reach the scripts as their numbers.
template <class R>
using TScriptResult =
    typename std::conditional_t<std::is_enum_v<R>, std::underlying_type<R>, std::type_identity<R>>::type;

template <auto Member>
struct TOnInstance;

template <class TClass, class R, class... Args, R (TClass::*Member)(Args...)>
struct TOnInstance<Member>
{
    static TScriptResult<R> Call(Args... args)
    {
        TClass* instance = TClass::GetInstance();
        if (!instance)
            return TScriptResult<R>();
        return TScriptResult<R>((instance->*Member)(args...));
    }
};

template <class TClass, class R, class... Args, R (TClass::*Member)(Args...) const>
struct TOnInstance<Member>
{
    static TScriptResult<R> Call(Args... args)
    {
        const TClass* instance = TClass::GetInstance();
        if (!instance)
            return TScriptResult<R>();
        return TScriptResult<R>((instance->*Member)(args...));
    }
};

} // namespace script_singleton_detail

// Binds the member as the global `name` of L, called on the class's instance of the moment.
template <auto Member>
void PublishOnInstance(lua_State* L, const char* name)
{
    VT51::lua_pushdirectclosure(L, &script_singleton_detail::TOnInstance<Member>::Call, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
}
