// The settings' script functions for the options, profile, main menu, medal and high-score
// screens, found through the singleton at every call (see toolkit/script_singleton.h).
#include "shell/settings.h"
#include "toolkit/script_singleton.h"

// Binds TSettings methods to Lua names. The method is a template argument and the string is the
// name scripts call, so a C++ method can be renamed freely while its string stays, but a changed
// string breaks the scripts that use it.
void TSettings::PublishScriptFunctions(lua_State* L)
{
    // Without a script state nothing is published, and the settings still work from C++.
    if (!L)
        return;
    PublishOnInstance<&TSettings::CheatsEnabled>(L, "CheatsEnabled");
    PublishOnInstance<&TSettings::ToggleFullScreen>(L, "ToggleFullScreen");
    PublishOnInstance<&TSettings::ToggleLetterbox>(L, "ToggleLetterbox");
    PublishOnInstance<&TSettings::IsFullScreen>(L, "IsFullScreen");
    PublishOnInstance<&TSettings::IsWindows>(L, "IsWindows");
    PublishOnInstance<&TSettings::IsWindowsVista>(L, "IsWindowsVista");
    // The volume functions speak whole percent: a stored level of 900 reaches a script as 90, and
    // every getter gives 0 while the profile is muted.
    PublishOnInstance<&TSettings::GetSFXVolume>(L, "GetSFXVolume");
    PublishOnInstance<&TSettings::SetSFXVolume>(L, "SetSFXVolume");
    PublishOnInstance<&TSettings::GetMusicVolume>(L, "GetMusicVolume");
    PublishOnInstance<&TSettings::SetMusicVolume>(L, "SetMusicVolume");
    PublishOnInstance<&TSettings::GetVoxVolume>(L, "GetVoxVolume");
    PublishOnInstance<&TSettings::SetVoxVolume>(L, "SetVoxVolume");
    PublishOnInstance<&TSettings::ToggleSoundMute>(L, "ToggleSoundMute");
    PublishOnInstance<&TSettings::ToggleVoiceover>(L, "ToggleVoiceover");
    PublishOnInstance<&TSettings::SetCurrentGameMode>(L, "SetCurrentGameMode");
    // Profiles are numbered from 0 to GetNumUsers() - 1.
    PublishOnInstance<&TSettings::GetNumUsers>(L, "GetNumUsers");
    PublishOnInstance<&TSettings::GetCurrentUser>(L, "GetCurrentUser");
    // Returns false when nothing is left of the name after cleaning. It does not look for
    // duplicates; IsNameInUse is the separate test for that and ignores case.
    PublishOnInstance<&TSettings::CreateNewUser>(L, "CreateNewUser");
    PublishOnInstance<&TSettings::SetCurrentUser>(L, "SetCurrentUser");
    PublishOnInstance<&TSettings::ChangeCurrentUserName>(L, "ChangeCurrentUserName");
    // Deleting also moves the selection, to the profile before the deleted one or to -1 when none
    // is left, so a number a script read earlier from GetCurrentUser may no longer hold.
    PublishOnInstance<&TSettings::DeleteUser>(L, "DeleteUser");
    PublishOnInstance<&TSettings::IsNameInUse>(L, "IsNameInUse");
    PublishOnInstance<&TSettings::QuitToMainMenu>(L, "QuitToMainMenu");
    PublishOnInstance<&TSettings::LogHighScore>(L, "LogHighScore");
    PublishOnInstance<&TSettings::NumMedalsToSubmit>(L, "NumMedalsToSubmit");
    PublishOnInstance<&TSettings::NumEarnedMedals>(L, "NumEarnedMedals");
    PublishOnInstance<&TSettings::GetMedalName>(L, "GetMedalName");
    PublishOnInstance<&TSettings::GetMedalType>(L, "GetMedalType");
    PublishOnInstance<&TSettings::GetMedalGameMode>(L, "GetMedalGameMode");
    PublishOnInstance<&TSettings::GetMedalGameData>(L, "GetMedalGameData");
    PublishOnInstance<&TSettings::GetOXGameModeName>(L, "GetOXGameModeName");
    PublishOnInstance<&TSettings::GetOXMedalName>(L, "GetOXMedalName");
}
