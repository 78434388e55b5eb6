// The scene utilities' script functions: published once, reaching the object through
// GetInstance at every call, so a script that calls one after Delete finds nothing to do.
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/script_singleton.h"

void TUtils::PublishScriptFunctions()
{
    lua_State* L = GetWindowScriptState();
    if (!L)
        return;
    PublishOnInstance<&TUtils::SetPauseMenuCanShow>(L, "SetPauseMenuCanShow");
    PublishOnInstance<&TUtils::SetConfirmExitCanShow>(L, "SetConfirmExitCanShow");
    PublishOnInstance<&TUtils::SetLoadPart>(L, "SetLoadPart");
    PublishOnInstance<&TUtils::SetGamePause>(L, "SetGamePause");
    PublishOnInstance<&TUtils::SetPanelSpritePause>(L, "SetPanelSpritePause");
    PublishOnInstance<&TUtils::LaunchPrivacyPolicy>(L, "LaunchPrivacyPolicy");
    PublishOnInstance<&TUtils::PrepareLoadGame>(L, "PrepareLoadGame");
    // The shop's way on; its stand-in script calls it from its Continue button.
    PublishOnInstance<&TUtils::ToMiniGame>(L, "ToMiniGame");
    PublishOnInstance<&TUtils::IncreaseFadeCount>(L, "IncreaseFadeCount");
    PublishOnInstance<&TUtils::DecreaseFadeCount>(L, "DecreaseFadeCount");
    PublishOnInstance<&TUtils::GetFadeCount>(L, "GetFadeCount");
    PublishOnInstance<&TUtils::HogActive>(L, "HogActive");
    PublishOnInstance<&TUtils::LuaLoader>(L, "LuaLoader");
    PublishOnInstance<&TUtils::ShowActivityIndicator>(L, "ShowActivityIndicator");
    PublishOnInstance<&TUtils::HideActivityIndicator>(L, "HideActivityIndicator");
    PublishFunction(L, "ShowCutscene", &ShowCutscene);
}
