// TSettings: the settings singleton. It owns the preferences database and the leaderboard
// client, creates the data container and the progress singleton over them, and keeps the game
// mode. It manages the player profiles (the database's users), the sound settings and their
// application to the sound manager, the display flags and the leaderboard's medals and scores,
// and publishes all of it to the screens' scripts.
//
//   TSettings* settings = TSettings::CreateSettings();   // the enter hook, once
//   settings->InitGameToSettings();
//   settings->CreateNewUser("Ann");                      // selects and loads the new profile
//   TSettings::DeleteSettings();                         // the exit hook
//
// Volumes are percentages 0..100 to the scripts and stored as tenths of a percent (0..1000).
// The options screen's levels are global; each profile keeps the copy it was created with,
// which is what selecting the profile applies to the sound manager.
#pragma once

#include "ox/hiscores.h"
#include "ox/str.h"

struct lua_State;

namespace VT51 {
class TPrefsDB;
}
class TCheckOtherAudioTask;

class TSettings
{
public:
    // Leaderboard names of the game modes (story, story expert, three endless) and medals.
    static constexpr int kGameModeNameCount = 5;
    static constexpr int kMedalNameCount = 9;
    static constexpr const char* OXGAMEMODENAMES[kGameModeNameCount] = {
        "vellop-3_story", "vellop-3_story_expert", "vellop-3_endless_easy", "vellop-3_endless_medium",
        "vellop-3_endless_hard"};
    static constexpr const char* OXGAMEMEDALNAMES[kMedalNameCount] = {
        "vellop-3_completed", "vellop-3_expert", "vellop-3_totalscore", "vellop-3_western",     "vellop-3_jungle",
        "vellop-3_tearoom",   "vellop-3_kungfu", "vellop-3_moon",       "vellop-3_superservice"};

    // Replaces any instance by a new one.
    static TSettings* CreateSettings();
    static TSettings* GetInstance() { return gSettings; }
    static void DeleteSettings();
    // Publishes the script functions as globals of the state; each finds the instance at every
    // call, so they stay harmless after DeleteSettings.
    static void PublishScriptFunctions(lua_State* L);

    ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    VT51::TPrefsDB* GetPrefsDB() const { return mPrefsDB; }
    VT51::TOxHiscores* GetHiscores() const { return mHiscores; }

    // ---- profiles (indexes 0..n-1 in creation order; -1 is none) ----
    int GetNumUsers() const;
    int GetCurrentUser() const;
    // "" for an index without a profile.
    VT51::str GetUserName(int user) const;
    VT51::str GetCurrentUserName() const;
    // Names are kept as the one rule of shell/profile_name.h makes them (control characters a
    // space, ill-formed bytes dropped, the white space around them gone, with a debug line
    // when more than white space went); a name of nothing else is refused (with a debug line).
    void ChangeCurrentUserName(const VT51::str& name);
    // Names compare as they are kept, ignoring the case of ASCII letters.
    bool IsNameInUse(const VT51::str& name) const;
    // Adds a profile with the current profile's sound settings (the global ones when none is
    // current) and selects it, all in one commit. False, with nothing made, for a name that is
    // empty once made usable.
    bool CreateNewUser(const VT51::str& name);
    // Selects a profile (reapplying its sound and loading its progress) or, with -1, none.
    // Other indexes are ignored.
    void SetCurrentUser(int user);
    // Removes the profile and selects the one before it (the first, or none when no profile is
    // left) in one commit, then clears its leaderboard data. Indexes without a profile are
    // ignored.
    void DeleteUser(int user);

    // ---- sound ----
    // 0 while the current profile is muted.
    int GetSFXVolume() const;
    int GetMusicVolume() const;
    int GetVoxVolume() const;
    // Clamped to 0..100.
    void SetSFXVolume(int percent);
    void SetMusicVolume(int percent);
    void SetVoxVolume(int percent);
    void ToggleSoundMute();
    bool IsVoiceoverEnabled() const;
    void ToggleVoiceover();
    // Applies the current profile's levels and mute to the sound manager and keeps the check
    // that gives way to other programs' audio running.
    void SetSoundForCurrentUser();
    // Reports the current profile's music and sound state to the play metrics.
    void UpdateSoundMetric();
    // The current profile's music level as a group volume 0..1.
    float GetProfileMusicVolume() const;

    // ---- display ----
    bool IsFullScreen() const;
    // False (nothing stored) when the platform refuses the change.
    bool ToggleFullScreen();
    bool ToggleLetterbox();
    // Stores the display's full-screen flag; called on display-mode changes.
    void UpdateFullScreen();
    // The start-up display mode (the 1024 x 768 landscape screen, full screen when the player
    // chose it before) and the current profile's sound.
    void InitGameToSettings();
    // The 1024 x 768 landscape screen, in a window or full screen.
    static void SetGameDisplay(bool fullscreen);
    bool IsWindows() const { return false; }
    bool IsWindowsVista() const { return false; }
    bool CheatsEnabled() const;

    // ---- game mode, leaderboard, menu ----
    // 0 story or 1 expert; other values are ignored.
    void SetCurrentGameMode(int mode);
    int GetCurrentGameMode() const { return mGameMode; }
    // "" outside the tables.
    VT51::str GetOXGameModeName(int index) const;
    VT51::str GetOXMedalName(int index) const;
    int NumEarnedMedals() const;
    int NumMedalsToSubmit() const;
    // Fields of the current player's index-th earned medal.
    VT51::str GetMedalName(int index) const;
    VT51::TOxHiscores::EMedalType GetMedalType(int index) const;
    VT51::str GetMedalGameMode(int index) const;
    VT51::str GetMedalGameData(int index) const;
    void LogHighScore(int score, bool completed, bool expert);
    // Pops modal windows until the screen at the bottom is on top.
    void QuitToMainMenu();

private:
    TSettings();

    // A profile whose saved name breaks the name rule (lost in a salvaged save, flipped bits in
    // a file) gets one the player can see and change, "Player N", and a debug line naming why.
    void NameProfilesWithoutAName();

    // The current profile's integer (the global record's when none is current).
    int GetProfileInt(const char* key, int defaultValue) const;
    // Stored and committed at once.
    void SetGlobalInt(const char* key, int value);
    // A global 0..1000 level as a percentage, 0 while muted.
    int GetVolumePercent(const char* key, int defaultLevel) const;
    void SetVolumePercent(const char* key, int percent);
    void SetMasterVolume(bool muted);
    // Tells the toolkit the voice-over switch and the database.
    void UpdateShellLink();
    void RemoveAudioCheck();

    static TSettings* gSettings;

    VT51::TPrefsDB* mPrefsDB = nullptr;
    VT51::TOxHiscores* mHiscores = nullptr;
    int mGameMode = 0;
    // The one audio check in the platform's task list (owned by the list), null until the sound
    // is first applied.
    TCheckOtherAudioTask* mAudioCheck = nullptr;
};
