// Sound settings: the options screen's levels, the current profile's mute and voice-over, and
// their application to the sound manager.
#include <algorithm>

#include "ox/gamestate.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "ox/sound.h"
#include "ox/soundmanager.h"
#include "progress/metrics.h"
#include "shell/otheraudiocheck.h"
#include "shell/settings.h"

using VT51::TPrefsDB;
using VT51::TSound;
using VT51::TSoundManager;

namespace {

// Levels are stored in tenths of a percent.
constexpr int kLevelsPerPercent = 10;
// The stored level that plays at full volume: 100 percent times 10. Dividing by it turns 900 into
// 0.9 for the sound manager.
constexpr float kFullLevel = 1000.0f;

constexpr int kDefaultEffectsLevel = 900;
constexpr int kDefaultMusicLevel = 750;
constexpr int kDefaultVoiceLevel = 900;

} // namespace

int TSettings::GetProfileInt(const char* key, int defaultValue) const
{
    return mPrefsDB->GetInt(key, defaultValue, TPrefsDB::kCurrentUser);
}

// Mixes two records: the mute flag comes from the current profile, the level from the global
// record. A muted profile reads as 0 while the stored level stays untouched, so unmuting brings
// the old value back. The integer division drops tenths: 755 gives 75.
int TSettings::GetVolumePercent(const char* key, int defaultLevel) const
{
    if (GetProfileInt("soundoff", 0) != 0)
        return 0;
    return mPrefsDB->GetInt(key, defaultLevel, TPrefsDB::kGlobal) / kLevelsPerPercent;
}

void TSettings::SetVolumePercent(const char* key, int percent)
{
    // Clamping comes before scaling, so the stored level stays within 0 to 1000: 130 percent is
    // stored as 1000 and -5 as 0.
    SetGlobalInt(key, std::clamp(percent, 0, 100) * kLevelsPerPercent);
}

int TSettings::GetSFXVolume() const
{
    return GetVolumePercent("soundlevel", kDefaultEffectsLevel);
}

int TSettings::GetMusicVolume() const
{
    return GetVolumePercent("musiclevel", kDefaultMusicLevel);
}

int TSettings::GetVoxVolume() const
{
    return GetVolumePercent("voxlevel", kDefaultVoiceLevel);
}

void TSettings::SetSFXVolume(int percent)
{
    SetVolumePercent("soundlevel", percent);
}

void TSettings::SetMusicVolume(int percent)
{
    SetVolumePercent("musiclevel", percent);
}

void TSettings::SetVoxVolume(int percent)
{
    SetVolumePercent("voxlevel", percent);
}

bool TSettings::IsVoiceoverEnabled() const
{
    // A profile that has never stored the setting counts as enabled, and so does only the exact
    // value 1.
    return GetProfileInt("voiceoverenabled", 1) == 1;
}

void TSettings::ToggleVoiceover()
{
    mPrefsDB->SetInt("voiceoverenabled", IsVoiceoverEnabled() ? 0 : 1, TPrefsDB::kCurrentUser, true);
    UpdateShellLink();
}

// Muting works on the master volume alone. The effects and music volumes keep their values, so
// unmuting needs no recalculation.
void TSettings::SetMasterVolume(bool muted)
{
    if (TSoundManager* sounds = TSoundManager::GetInstance())
        sounds->SetVolume(muted ? 0.0f : 1.0f);
}

void TSettings::ToggleSoundMute()
{
    // Flips the flag: 0 becomes 1, and 1 becomes (1 + 1) % 2 = 0.
    const int muted = (GetProfileInt("soundoff", 0) + 1) % 2;
    VT51::TGameState* state = VT51::TGameState::GetInstance();
    if (state)
        state->SetState(VT51::TGameState::kMute, muted);
    mPrefsDB->SetInt("soundoff", muted, TPrefsDB::kCurrentUser, true);
    // The game state was told the new flag above, and its own answer decides the volume. The
    // stored flag decides only when there is no game state.
    SetMasterVolume(state ? state->QueryMuteGame() : muted != 0);
    UpdateSoundMetric();
}

float TSettings::GetProfileMusicVolume() const
{
    return float(GetProfileInt("musiclevel", kDefaultMusicLevel)) / kFullLevel;
}

// Brings the sound manager in line with the profile now selected, so it must run after "curuser"
// has changed; SetCurrentUser calls it in that order.
void TSettings::SetSoundForCurrentUser()
{
    if (TSoundManager* sounds = TSoundManager::GetInstance())
    {
        sounds->SetTypeVolume(TSound::kEffects, float(GetProfileInt("soundlevel", kDefaultEffectsLevel)) / kFullLevel);
        sounds->SetTypeVolume(TSound::kMusic, GetProfileMusicVolume());
    }
    SetMasterVolume(GetProfileInt("soundoff", 0) != 0);
    UpdateSoundMetric();
    // One check for the whole run: selecting profiles must not pile up tasks.
    if (!mAudioCheck)
        if (VT51::TPlatform* platform = VT51::TPlatform::GetInstance())
        {
            mAudioCheck = new TCheckOtherAudioTask();
            platform->AdoptTask(mAudioCheck);
        }
}

void TSettings::RemoveAudioCheck()
{
    if (!mAudioCheck)
        return;
    // The platform's list owns the task; without the platform the list has already deleted it.
    if (VT51::TPlatform* platform = VT51::TPlatform::GetInstance())
    {
        // The task leaves the platform's list before it is deleted, or the list would keep a
        // pointer to freed memory.
        platform->OrphanTask(mAudioCheck);
        delete mAudioCheck;
    }
    // Makes a second call harmless and lets SetSoundForCurrentUser start a new check later.
    mAudioCheck = nullptr;
}

// Reports from the weakest case to the strongest, so the order of the tests matters. With both
// levels at 0 and no mute the calls are 4, 3, then 2; a mute adds 1 as the last call. State 0 is
// reported only when none of the others apply.
void TSettings::UpdateSoundMetric()
{
    const int user = mPrefsDB->GetInt("curuser", -1, TPrefsDB::kGlobal);
    const int musicLevel = mPrefsDB->GetInt("musiclevel", 900, user);
    const int effectsLevel = mPrefsDB->GetInt("soundlevel", 900, user);
    const bool muted = mPrefsDB->GetInt("soundoff", 0, user) == 1;
    if (musicLevel == 0)
        TMetrics::SetMusicState(4);
    if (effectsLevel == 0)
        TMetrics::SetMusicState(3);
    if (musicLevel == 0 && effectsLevel == 0)
        TMetrics::SetMusicState(2);
    if (muted)
        TMetrics::SetMusicState(1);
    if (musicLevel != 0 && effectsLevel != 0 && !muted)
        TMetrics::SetMusicState(0);
}
