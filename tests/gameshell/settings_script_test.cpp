// The settings' script functions on the window script: published by the settings, reaching the
// settings of the moment, and harmless once the settings are gone.
#include <lua.hpp>

#include "ox/modalwindow.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "settings_fixture.h"
#include "shell/utils.h"
#include "support/lua_eval.h"

namespace settings_test {
namespace {

// Drives the settings through the Lua functions they publish, so each call goes from a chunk
// through the script's state to the live settings and comes back as text. The base fixture
// attaches the window script before it creates the settings, which gives them a script to publish
// on. Most expectations compare strings for that reason, while a few read mSettings or the window
// manager directly to show that the call reached them.
class SettingsScriptTest : public SettingsWithScriptTest
{
protected:
    // Runs the chunk and answers its one result as text ("nothing", "nil", "true", "false" or
    // the value).
    std::string Run(const std::string& chunk) { return EvalLuaToText(mScript->GetState(), chunk); }
};

const char* const kScriptFunctions[] = {
    "CheatsEnabled",     "ToggleFullScreen", "ToggleLetterbox", "IsFullScreen",     "IsWindows",
    "IsWindowsVista",    "GetSFXVolume",     "SetSFXVolume",    "GetMusicVolume",   "SetMusicVolume",
    "GetVoxVolume",      "SetVoxVolume",     "ToggleSoundMute", "ToggleVoiceover",  "SetCurrentGameMode",
    "GetNumUsers",       "GetCurrentUser",   "CreateNewUser",   "SetCurrentUser",   "ChangeCurrentUserName",
    "DeleteUser",        "IsNameInUse",      "QuitToMainMenu",  "LogHighScore",     "NumMedalsToSubmit",
    "NumEarnedMedals",   "GetMedalName",     "GetMedalType",    "GetMedalGameMode", "GetMedalGameData",
    "GetOXGameModeName", "GetOXMedalName"};

TEST_F(SettingsScriptTest, EveryFunctionIsPublished)
{
    // Pins the length of the table, so an entry dropped by accident fails here instead of quietly
    // going unchecked.
    EXPECT_EQ(std::size(kScriptFunctions), 32u);
    for (const char* name : kScriptFunctions)
        EXPECT_EQ(Run(std::string("type(") + name + ")"), "function") << name;
}

TEST_F(SettingsScriptTest, TheProfileScreensWorkThroughTheScript)
{
    // With no profile yet the current index is -1. Each successful creation selects the new
    // profile, so after Ann (0) and Bob (1) the current one is 1, and the blank name changes
    // neither count nor selection.
    EXPECT_EQ(Run("GetCurrentUser()"), "-1");
    EXPECT_EQ(Run("CreateNewUser('Ann')"), "true");
    EXPECT_EQ(Run("CreateNewUser('Bob')"), "true");
    EXPECT_EQ(Run("CreateNewUser('  ')"), "false");
    EXPECT_EQ(Run("GetNumUsers()"), "2");
    EXPECT_EQ(Run("GetCurrentUser()"), "1");
    // Names are compared without regard to case.
    EXPECT_EQ(Run("IsNameInUse('aNN')"), "true");
    Run("SetCurrentUser(0)");
    Run("ChangeCurrentUserName('Annie')");
    EXPECT_EQ(mSettings->GetUserName(0), "Annie");
    // An index outside the profiles is ignored, so profile 0 stays selected.
    Run("SetCurrentUser(-2)");
    EXPECT_EQ(mSettings->GetCurrentUser(), 0);
    Run("DeleteUser(0)");
    EXPECT_EQ(Run("GetNumUsers()"), "1");

    // Volumes are capped at 100.
    Run("SetSFXVolume(150)");
    EXPECT_EQ(Run("GetSFXVolume()"), "100");
    Run("ToggleSoundMute()");
    EXPECT_EQ(Run("GetMusicVolume()"), "0");
}

TEST_F(SettingsScriptTest, TheMedalAndHighScoreScreensWorkThroughTheScript)
{
    Run("CreateNewUser('Ann')");
    Run("SetCurrentGameMode(1)");
    Run("LogHighScore(900, true, true)");
    // The medals are indexed from 0, so index 1 below is the second of the two.
    EXPECT_EQ(Run("NumEarnedMedals()"), "2");
    EXPECT_EQ(Run("NumMedalsToSubmit()"), "2");
    EXPECT_EQ(Run("GetMedalName(1)"), "vellop-3_expert");
    EXPECT_EQ(Run("GetMedalType(1)"), "1");
    EXPECT_EQ(Run("GetMedalGameMode(1)"), "vellop-3_story_expert");
    EXPECT_EQ(Run("GetMedalGameData(0)"), "12345");
    EXPECT_EQ(Run("GetOXGameModeName(2)"), "vellop-3_endless_easy");
    EXPECT_EQ(Run("GetOXMedalName(-1)"), "");
}

// Left from a level's pause panel, the level's pause flags stay behind: the menus never pause.
TEST_F(SettingsScriptTest, QuitToMainMenuLeavesTheScreenAndItsPausing)
{
    TUtils::Create();
    TUtils::GetInstance()->SetPauseMenuCanShow(true);
    TUtils::GetInstance()->SetConfirmExitCanShow(true);
    // The pushed window sits above the screen, so the count must fall from 2 to 1.
    mWindows->PushModal(new VT51::TModalWindow());
    Run("QuitToMainMenu()");
    EXPECT_EQ(mWindows->GetModalCount(), 1);
    EXPECT_FALSE(TUtils::GetInstance()->GetPauseMenuCanShow());
    EXPECT_FALSE(TUtils::GetInstance()->IsPauseAllowed());
    TUtils::Delete();
}

TEST_F(SettingsScriptTest, FunctionsOutliveTheSettingsHarmlessly)
{
    // The published functions stay in the Lua state after the deletion. Each then answers a
    // neutral value of its own type: 0, false or empty text.
    TSettings::DeleteSettings();
    EXPECT_EQ(Run("GetSFXVolume()"), "0");
    EXPECT_EQ(Run("IsNameInUse('Ann')"), "false");
    EXPECT_EQ(Run("GetMedalName(0)"), "");
    EXPECT_EQ(Run("CreateNewUser('Ann')"), "false");
    mSettings = TSettings::CreateSettings();
    // Still zero profiles, so the refused creation stored nothing.
    EXPECT_EQ(mSettings->GetNumUsers(), 0);
}

} // namespace
} // namespace settings_test
