// The settings' lifetime, display flags, game mode, leaderboard records and menu return.
#include "shell/settings.h"

#include "ox/gamestate.h"
#include "ox/handheld.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "shell/screenstack.h"
#include "shell/utils.h"
#include "toolkit/shelllink.h"

using VT51::str;
using VT51::TOxHiscores;
using VT51::TPlatform;
using VT51::TPrefsDB;

TSettings* TSettings::gSettings = nullptr;

namespace {

// The medal data text the leaderboard keeps with the game's medals.
const char* const kMedalData = "12345";

} // namespace

// The old instance goes first because its destructor deletes the progress and data container
// singletons through static calls; run after the new constructor, it would take down the ones just
// created. While the constructor runs, GetInstance answers null.
TSettings* TSettings::CreateSettings()
{
    delete gSettings;
    gSettings = nullptr;
    gSettings = new TSettings();
    return gSettings;
}

void TSettings::DeleteSettings()
{
    delete gSettings;
    gSettings = nullptr;
}

// The order matters: the database must exist before profiles are named, both stores before the
// singletons that receive them, and the progress singleton before SetCurrentGameMode, which copies
// the mode into it and uses mHiscores unchecked.
TSettings::TSettings()
{
    if (VT51::TWindowManager* windows = VT51::TWindowManager::GetInstance())
        if (VT51::TWindowScript* script = windows->GetScript())
            PublishScriptFunctions(script->GetState());
    mPrefsDB = new TPrefsDB(true);
    NameProfilesWithoutAName();
    mHiscores = new TOxHiscores(true);
    TDataContainer::Create(mPrefsDB);
    TUserData::Create(mPrefsDB, mHiscores);
    SetCurrentGameMode(0);
    UpdateShellLink();
}

// Tears down in reverse: the progress and the data container were handed these stores, so they go
// before the stores are deleted. The shell link lets go of the database too, or the toolkit would
// keep a dangling pointer.
TSettings::~TSettings()
{
    RemoveAudioCheck();
    TUserData::Delete();
    TDataContainer::Delete();
    GetShellLink().preferences = nullptr;
    GetShellLink().voiceoverEnabled = true;
    delete mPrefsDB;
    delete mHiscores;
}

void TSettings::UpdateShellLink()
{
    GetShellLink().preferences = mPrefsDB;
    GetShellLink().voiceoverEnabled = IsVoiceoverEnabled();
}

void TSettings::SetGlobalInt(const char* key, int value)
{
    mPrefsDB->SetInt(key, value, TPrefsDB::kGlobal, true);
}

// ---- display ----

bool TSettings::IsFullScreen() const
{
    const TPlatform* platform = TPlatform::GetInstance();
    return platform && platform->GetDisplay().fullscreen;
}

// Flips what the display shows now, not the stored preference, so a stored value that has drifted
// from the display cannot turn the toggle into a no-op. The preference is written only once the
// platform has accepted the change.
bool TSettings::ToggleFullScreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform)
        return false;
    const bool fullscreen = !platform->GetDisplay().fullscreen;
    if (!platform->SetFullscreen(fullscreen))
        return false;
    SetGlobalInt("fullscreen", fullscreen ? 1 : 0);
    return true;
}

bool TSettings::ToggleLetterbox()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform)
        return false;
    const bool letterbox = !platform->GetDisplay().letterbox;
    if (!platform->SetLetterbox(letterbox))
        return false;
    SetGlobalInt("letterbox", letterbox ? 1 : 0);
    return true;
}

void TSettings::UpdateFullScreen()
{
    SetGlobalInt("fullscreen", IsFullScreen() ? 1 : 0);
}

// Stores nothing, and does nothing without a handheld platform. Letterboxing is set off on each
// call.
void TSettings::SetGameDisplay(bool fullscreen)
{
    using TMode = VT51::THandheldPlatform::TDisplayMode;
    TMode mode;
    mode.width = 1024;
    mode.height = 768;
    mode.reserved = 0;
    mode.fullscreen = fullscreen;
    mode.letterbox = false;
    mode.scaling = TMode::kScaleNone;
    mode.orientation = TMode::kLandscape;
    if (VT51::THandheldPlatform* handheld = VT51::THandheldPlatform::GetInstance())
        handheld->SetDisplay(mode);
}

void TSettings::InitGameToSettings()
{
    // A desktop starts in a window until the player has chosen full screen; the choice is kept.
    SetGameDisplay(mPrefsDB->GetInt("fullscreen", 0, TPrefsDB::kGlobal) == 1);
    SetSoundForCurrentUser();
}

bool TSettings::CheatsEnabled() const
{
    return TPlatform::IsEnabled("cheatenable");
}

// ---- game mode and leaderboard ----

void TSettings::SetCurrentGameMode(int mode)
{
    // Checked before anything is written, so a refused mode leaves the settings, progress and
    // leaderboard agreeing on the old one. Modes 2 to 4 have leaderboard names but are refused
    // here as well.
    if (mode != 0 && mode != 1)
    {
        oxWriteDbg(str::getFormatted("Settings: game mode %d is neither story (0) nor expert (1)", mode));
        return;
    }
    mGameMode = mode;
    if (TUserData* progress = TUserData::GetInstance())
    {
        progress->mGameMode = mode;
        progress->mModeIndex = mode;
    }
    // Mode 1, for example, files what follows under "vellop-3_story_expert".
    mHiscores->SetProperty(TOxHiscores::kPropertyGameMode, OXGAMEMODENAMES[mode]);
}

str TSettings::GetOXGameModeName(int index) const
{
    return index >= 0 && index < kGameModeNameCount ? str(OXGAMEMODENAMES[index]) : str();
}

str TSettings::GetOXMedalName(int index) const
{
    return index >= 0 && index < kMedalNameCount ? str(OXGAMEMEDALNAMES[index]) : str();
}

int TSettings::NumEarnedMedals() const
{
    return mHiscores->GetNumMedalsEarned();
}

int TSettings::NumMedalsToSubmit() const
{
    return mHiscores->GetNumMedalsToSubmit();
}

str TSettings::GetMedalName(int index) const
{
    str name;
    mHiscores->GetEarnedMedalInfo(index, &name, nullptr, nullptr, nullptr);
    return name;
}

TOxHiscores::EMedalType TSettings::GetMedalType(int index) const
{
    // This starting value is the answer if the call does not write a type.
    TOxHiscores::EMedalType kind = TOxHiscores::kMedalPerGame;
    mHiscores->GetEarnedMedalInfo(index, nullptr, &kind, nullptr, nullptr);
    return kind;
}

str TSettings::GetMedalGameMode(int index) const
{
    str mode;
    mHiscores->GetEarnedMedalInfo(index, nullptr, nullptr, &mode, nullptr);
    return mode;
}

str TSettings::GetMedalGameData(int index) const
{
    str data;
    mHiscores->GetEarnedMedalInfo(index, nullptr, nullptr, nullptr, &data);
    return data;
}

// The score is kept whether or not the game was completed. The two flags are tested independently:
// both set keeps medals 0 and 1, and expert alone keeps only medal 1, recorded per game mode
// instead of per game.
void TSettings::LogHighScore(int score, bool completed, bool expert)
{
    mHiscores->KeepScore(score, true, str());
    if (completed)
        mHiscores->KeepMedal(OXGAMEMEDALNAMES[0], TOxHiscores::kMedalPerGame, kMedalData);
    if (expert)
        mHiscores->KeepMedal(OXGAMEMEDALNAMES[1], TOxHiscores::kMedalPerGameMode, kMedalData);
    if (VT51::TGameState* state = VT51::TGameState::GetInstance())
        state->SetState("LastGameHiScore", score);
}

void TSettings::QuitToMainMenu()
{
    // Back to the bottom screen: the main script opens the main menu again, where nothing pauses.
    if (TUtils* utils = TUtils::GetInstance())
        utils->ForbidPause();
    // One less than kScreenModalDepth: the main script's own modal window goes as well, which ends
    // that script's wait and lets it carry on to the menu.
    PopModalsDownTo(1);
}
