// The scene utilities' script functions: published once, reaching the object through
// GetInstance at every call, so a script that calls one after Delete finds nothing to do.
#include "shell/scriptcall.h"
#include "shell/utils.h"

void TUtils::PublishScriptFunctions()
{
    lua_State* L = GetWindowScriptState();
    if (!L) return;
    constexpr auto Instance = &TUtils::GetInstance;
    PublishOnInstance<&TUtils::SetPauseMenuCanShow, Instance>(L, "SetPauseMenuCanShow");
    PublishOnInstance<&TUtils::SetConfirmExitCanShow, Instance>(L, "SetConfirmExitCanShow");
    PublishOnInstance<&TUtils::SetLoadPart, Instance>(L, "SetLoadPart");
    PublishOnInstance<&TUtils::SetGamePause, Instance>(L, "SetGamePause");
    PublishOnInstance<&TUtils::SetPanelSpritePause, Instance>(L, "SetPanelSpritePause");
    PublishOnInstance<&TUtils::LaunchPrivacyPolicy, Instance>(L, "LaunchPrivacyPolicy");
    PublishOnInstance<&TUtils::PrepareLoadGame, Instance>(L, "PrepareLoadGame");
    PublishOnInstance<&TUtils::IncreaseFadeCount, Instance>(L, "IncreaseFadeCount");
    PublishOnInstance<&TUtils::DecreaseFadeCount, Instance>(L, "DecreaseFadeCount");
    PublishOnInstance<&TUtils::GetFadeCount, Instance>(L, "GetFadeCount");
    PublishOnInstance<&TUtils::HogActive, Instance>(L, "HogActive");
    PublishOnInstance<&TUtils::LuaLoader, Instance>(L, "LuaLoader");
    PublishOnInstance<&TUtils::ShowActivityIndicator, Instance>(L, "ShowActivityIndicator");
    PublishOnInstance<&TUtils::HideActivityIndicator, Instance>(L, "HideActivityIndicator");
    PublishFunction(L, "ShowCutscene", &ShowCutscene);
}
