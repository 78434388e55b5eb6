// The settings' lifetime, game mode, leaderboard records, display flags and menu return.
#include "ox/modalwindow.h"
#include "ox/windowmanager.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "settings_fixture.h"
#include "support/debug_capture.h"

using VT51::str;
using VT51::TOxHiscores;

namespace settings_test {
namespace {

// Calls the settings directly and checks what they leave in the objects around them: the progress
// and data container singletons, the leaderboard tables, the preferences database and the window
// stack. The fixture builds fresh settings over a scratch user folder for each test, so every test
// starts without profiles or stored display flags. Refused input is checked by its lack of effect,
// with the earlier state expected to survive.
TEST_F(SettingsTest, SettingsMakeTheProgressAndTheDataContainerOverTheirDatabase)
{
    ASSERT_NE(TUserData::GetInstance(), nullptr);
    EXPECT_EQ(TUserData::GetInstance()->mPrefsDB, mSettings->GetPrefsDB());
    EXPECT_EQ(TUserData::GetInstance()->mHiscores, mSettings->GetHiscores());
    ASSERT_NE(TDataContainer::GetInstance(), nullptr);
    EXPECT_EQ(mSettings->GetCurrentGameMode(), 0);

    // Deleting the settings also takes down both singletons and clears the preferences pointer in
    // the shell link.
    TSettings::DeleteSettings();
    EXPECT_EQ(TSettings::GetInstance(), nullptr);
    EXPECT_EQ(TUserData::GetInstance(), nullptr);
    EXPECT_EQ(TDataContainer::GetInstance(), nullptr);
    EXPECT_EQ(GetShellLink().preferences, nullptr);
    // The deletion left the fixture's pointer dangling, so it is set to live settings again.
    mSettings = TSettings::CreateSettings();
}

TEST_F(SettingsTest, OnlyStoryAndExpertAreGameModes)
{
    TUserData* progress = TUserData::GetInstance();
    mSettings->SetCurrentGameMode(1);
    EXPECT_EQ(mSettings->GetCurrentGameMode(), 1);
    EXPECT_EQ(progress->mGameMode, 1);
    EXPECT_EQ(progress->mModeIndex, 1);
    // Mode 1 was chosen first so that a fall back to 0 would show. Each refused value writes one
    // debug line and leaves both the settings' mode and the progress index at 1.
    for (int ignored : {2, -1, 4})
    {
        VT51::Testing::TDebugCapture capture;
        mSettings->SetCurrentGameMode(ignored);
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(mSettings->GetCurrentGameMode(), 1);
        EXPECT_EQ(progress->mModeIndex, 1);
    }
    mSettings->SetCurrentGameMode(0);
    EXPECT_EQ(progress->mModeIndex, 0);
}

TEST_F(SettingsTest, LeaderboardNamesOutsideTheTablesAreEmpty)
{
    EXPECT_EQ(mSettings->GetOXGameModeName(0), "vellop-3_story");
    EXPECT_EQ(mSettings->GetOXGameModeName(4), "vellop-3_endless_hard");
    EXPECT_EQ(mSettings->GetOXMedalName(8), "vellop-3_superservice");
    // Modes run from 0 to 4 and medals from 0 to 8, so 5 and 9 are the first indexes past the end.
    for (int index : {-1, 5, 1000})
        EXPECT_EQ(mSettings->GetOXGameModeName(index), "");
    for (int index : {-1, 9})
        EXPECT_EQ(mSettings->GetOXMedalName(index), "");
}

TEST_F(SettingsTest, AHighScoreIsKeptWithItsMedalsAndReported)
{
    mSettings->CreateNewUser("Ann");
    mSettings->SetCurrentGameMode(1);
    // Drops the writes made while setting up, so the next call returns only those of the high
    // score.
    TakeWrites();
    mSettings->LogHighScore(1200, true, true);
    EXPECT_EQ(TakeWrites(), std::vector<std::string>{"LastGameHiScore=1200"});

    TOxHiscores* hiscores = mSettings->GetHiscores();
    ASSERT_EQ(hiscores->GetScoreCount(true), 1);
    int score = 0;
    str name;
    // Null is passed for each field the test does not need.
    hiscores->GetScore(true, 0, nullptr, &name, nullptr, &score, nullptr);
    EXPECT_EQ(score, 1200);
    EXPECT_EQ(name, "Ann");

    ASSERT_EQ(mSettings->NumEarnedMedals(), 2);
    EXPECT_EQ(mSettings->GetMedalName(0), "vellop-3_completed");
    EXPECT_EQ(mSettings->GetMedalType(0), TOxHiscores::kMedalPerGame);
    EXPECT_EQ(mSettings->GetMedalGameData(0), "12345");
    EXPECT_EQ(mSettings->GetMedalName(1), "vellop-3_expert");
    EXPECT_EQ(mSettings->GetMedalType(1), TOxHiscores::kMedalPerGameMode);
    EXPECT_EQ(mSettings->GetMedalGameMode(1), "vellop-3_story_expert");

    // Earned medals are kept once; a lower score leaves the player's row.
    mSettings->LogHighScore(800, true, false);
    // The second call earns the completed medal again without adding an entry, and 800 does not
    // replace the 1200 already held.
    EXPECT_EQ(mSettings->NumEarnedMedals(), 2);
    hiscores->GetScore(true, 0, nullptr, nullptr, nullptr, &score, nullptr);
    EXPECT_EQ(score, 1200);
    // Only indexes 0 and 1 hold medals, and one past them gives an empty name.
    EXPECT_EQ(mSettings->GetMedalName(7), "");
}

TEST_F(SettingsTest, DisplayChangesThePlatformRefusesStoreNothing)
{
    // The scratch platform has no display to change.
    EXPECT_FALSE(mSettings->ToggleFullScreen());
    EXPECT_FALSE(mSettings->ToggleLetterbox());
    // GlobalInt answers -999 for a key that is absent, so neither refused toggle wrote its flag.
    EXPECT_EQ(GlobalInt("fullscreen"), -999);
    EXPECT_EQ(GlobalInt("letterbox"), -999);

    // Unlike the toggles, this stores the state the display is in now, even though nothing
    // changed.
    mSettings->UpdateFullScreen();
    EXPECT_EQ(GlobalInt("fullscreen"), mSettings->IsFullScreen() ? 1 : 0);
}

TEST_F(SettingsTest, CheatsFollowTheDeveloperSwitch)
{
    EXPECT_FALSE(mSettings->CheatsEnabled());
    // The switch is set after the settings were created and still takes effect, so it is read on
    // each call.
    VT51::TPlatform::SetConfig("cheatenable", "1");
    EXPECT_TRUE(mSettings->CheatsEnabled());
    EXPECT_FALSE(mSettings->IsWindows());
    EXPECT_FALSE(mSettings->IsWindowsVista());
}

TEST_F(SettingsTest, QuittingToTheMainMenuPopsEveryWindowAboveTheScreen)
{
    VT51::TWindowManager windows;
    auto* screen = new VT51::TScreen();
    windows.SetScreen(screen);
    // The screen counts as a modal window itself. With nothing above it, the call must leave it in
    // place and the count at 1.
    mSettings->QuitToMainMenu();
    EXPECT_EQ(windows.GetModalCount(), 1);

    for (int i = 0; i < 3; ++i)
        windows.PushModal(new VT51::TModalWindow());
    ASSERT_EQ(windows.GetModalCount(), 4);
    mSettings->QuitToMainMenu();
    EXPECT_EQ(windows.GetModalCount(), 1);
    // The count alone would not tell which window survived, so the screen is compared by pointer.
    EXPECT_EQ(windows.GetTopModalWindow(), screen);
    windows.BeginShutdown();
}

} // namespace
} // namespace settings_test
