// The progress's script functions. Each is a plain function that finds the singleton at every
// call, so the names the scripts keep after the object is deleted stay harmless: they then do
// nothing and answer 0, "" or false.
#include <lua.hpp>

#include "ox/luabind.h"
#include "progress/userdata.h"

namespace {

template <auto Member>
struct TOnInstance;

template <class R, class... Args, R (TUserData::*Member)(Args...)>
struct TOnInstance<Member>
{
    static R Call(Args... args)
    {
        TUserData* progress = TUserData::GetInstance();
        if (!progress) return R();
        return (progress->*Member)(args...);
    }
};

template <class R, class... Args, R (TUserData::*Member)(Args...) const>
struct TOnInstance<Member>
{
    static R Call(Args... args)
    {
        const TUserData* progress = TUserData::GetInstance();
        if (!progress) return R();
        return (progress->*Member)(args...);
    }
};

template <auto Member>
void Publish(lua_State* L, const char* name)
{
    VT51::lua_pushdirectclosure(L, &TOnInstance<Member>::Call, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
}

} // namespace

void TUserData::PublishScriptFunctions(lua_State* L)
{
    if (!L) return;
    Publish<&TUserData::GetCurrGameMode>(L, "GetCurrGameMode");
    Publish<&TUserData::GetCurrLevelNum>(L, "GetCurrLevelNum");
    Publish<&TUserData::IsWorldShowed>(L, "IsWorldShowed");
    Publish<&TUserData::IsWorldPassed>(L, "IsWorldPassed");
    Publish<&TUserData::GetHighLevelNum>(L, "GetHighLevelNum");
    Publish<&TUserData::GetCurrLevelNumStr>(L, "GetCurrLevelNumStr");
    Publish<&TUserData::SetCurrLevelNum>(L, "SetCurrLevelNum");
    Publish<&TUserData::GetHighScore>(L, "GetHighScore");
    Publish<&TUserData::GetLevelTime>(L, "GetLevelTime");
    Publish<&TUserData::GetLevelGoal>(L, "GetLevelGoal");
    Publish<&TUserData::GetLevelGoalStr>(L, "GetLevelGoalStr");
    Publish<&TUserData::GetLevelExpert>(L, "GetLevelExpert");
    Publish<&TUserData::GetLevelExpertStr>(L, "GetLevelExpertStr");
    Publish<&TUserData::GetLevelScore>(L, "GetLevelScore");
    Publish<&TUserData::GetCustomersLost>(L, "GetCustomersLost");
    Publish<&TUserData::GetCustomersLostStr>(L, "GetCustomersLostStr");
    Publish<&TUserData::GetCarsLostStr>(L, "GetCarsLostStr");
    Publish<&TUserData::GetCustomersServed>(L, "GetCustomersServed");
    Publish<&TUserData::GetCustomersServedStr>(L, "GetCustomersServedStr");
    Publish<&TUserData::GetExpertAchieved>(L, "GetExpertAchieved");
    Publish<&TUserData::GetLevelWin>(L, "GetLevelWin");
    Publish<&TUserData::IsIntroPictureRequired>(L, "IsIntroPictureRequired");
    Publish<&TUserData::GetIntroPictureOffX>(L, "GetIntroPictureOffX");
    Publish<&TUserData::GetIntroPictureOffY>(L, "GetIntroPictureOffY");
    Publish<&TUserData::GetIntroPictureName>(L, "GetIntroPictureName");
    Publish<&TUserData::StartApprentice>(L, "StartApprentice");
    Publish<&TUserData::IsNeedShowComics>(L, "IsNeedShowComics");
    Publish<&TUserData::ComicsShowed>(L, "ComicsShowed");
    Publish<&TUserData::StartHelpScreenTimer>(L, "StartHelpScreenTimer");
    Publish<&TUserData::StartComicsTimer>(L, "StartComicsTimer");
    Publish<&TUserData::StopMetricTimers>(L, "StopMetricTimers");
    Publish<&TUserData::StartMiniGameTimer>(L, "StartMiniGameTimer");
}
