// The progress's script functions, found through the singleton at every call (see
// toolkit/script_singleton.h): after Delete they do nothing and answer 0, "" or false.
#include "progress/userdata.h"
#include "toolkit/script_singleton.h"

// Binds progress methods to global names for the scripts. The method is fixed at compile time by
// the template argument, but the string is looked up by the script at run time, so changing a
// string breaks its callers without any compile error.
void TUserData::PublishScriptFunctions(lua_State* L)
{
    if (!L)
        return;
    PublishOnInstance<&TUserData::GetCurrGameMode>(L, "GetCurrGameMode");
    PublishOnInstance<&TUserData::GetCurrLevelNum>(L, "GetCurrLevelNum");
    PublishOnInstance<&TUserData::IsWorldShowed>(L, "IsWorldShowed");
    // A world counts as passed once ten times its number is within the highest level: world 2
    // needs level 20.
    PublishOnInstance<&TUserData::IsWorldPassed>(L, "IsWorldPassed");
    PublishOnInstance<&TUserData::GetHighLevelNum>(L, "GetHighLevelNum");
    PublishOnInstance<&TUserData::GetCurrLevelNumStr>(L, "GetCurrLevelNumStr");
    PublishOnInstance<&TUserData::SetCurrLevelNum>(L, "SetCurrLevelNum");
    PublishOnInstance<&TUserData::GetHighScore>(L, "GetHighScore");
    PublishOnInstance<&TUserData::GetLevelTime>(L, "GetLevelTime");
    PublishOnInstance<&TUserData::GetLevelGoal>(L, "GetLevelGoal");
    PublishOnInstance<&TUserData::GetLevelGoalStr>(L, "GetLevelGoalStr");
    PublishOnInstance<&TUserData::GetLevelExpert>(L, "GetLevelExpert");
    PublishOnInstance<&TUserData::GetLevelExpertStr>(L, "GetLevelExpertStr");
    PublishOnInstance<&TUserData::GetLevelScore>(L, "GetLevelScore");
    PublishOnInstance<&TUserData::GetCustomersLost>(L, "GetCustomersLost");
    PublishOnInstance<&TUserData::GetCustomersLostStr>(L, "GetCustomersLostStr");
    PublishOnInstance<&TUserData::GetCarsLostStr>(L, "GetCarsLostStr");
    PublishOnInstance<&TUserData::GetCustomersServed>(L, "GetCustomersServed");
    PublishOnInstance<&TUserData::GetCustomersServedStr>(L, "GetCustomersServedStr");
    // This and GetLevelWin answer the numbers 1 or 0, not a bool; Lua takes 0 for true, so a
    // script must compare the result.
    PublishOnInstance<&TUserData::GetExpertAchieved>(L, "GetExpertAchieved");
    PublishOnInstance<&TUserData::GetLevelWin>(L, "GetLevelWin");
    // Has to be called before the three reads below: they only return the stored offsets and name,
    // which this call fills in for the current level.
    PublishOnInstance<&TUserData::IsIntroPictureRequired>(L, "IsIntroPictureRequired");
    PublishOnInstance<&TUserData::GetIntroPictureOffX>(L, "GetIntroPictureOffX");
    PublishOnInstance<&TUserData::GetIntroPictureOffY>(L, "GetIntroPictureOffY");
    PublishOnInstance<&TUserData::GetIntroPictureName>(L, "GetIntroPictureName");
    PublishOnInstance<&TUserData::StartApprentice>(L, "StartApprentice");
    PublishOnInstance<&TUserData::CanCallApprentice>(L, "CanCallApprentice");
    // Stays true for a comic until ComicsShowed is called with the same number in the same mode.
    PublishOnInstance<&TUserData::IsNeedShowComics>(L, "IsNeedShowComics");
    PublishOnInstance<&TUserData::ComicsShowed>(L, "ComicsShowed");
    PublishOnInstance<&TUserData::StartHelpScreenTimer>(L, "StartHelpScreenTimer");
    PublishOnInstance<&TUserData::StartComicsTimer>(L, "StartComicsTimer");
    PublishOnInstance<&TUserData::StopMetricTimers>(L, "StopMetricTimers");
    PublishOnInstance<&TUserData::StartMiniGameTimer>(L, "StartMiniGameTimer");
}
