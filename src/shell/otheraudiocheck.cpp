/*
 * Polls for another program's audio and moves the music group between zero and the profile's
 * level, with mSilencedMusic carrying over from run to run whether the present silence is this
 * task's own.
 */
#include "shell/otheraudiocheck.h"

#include "ox/handheld.h"
#include "ox/sound.h"
#include "ox/soundmanager.h"
#include "shell/settings.h"

TCheckOtherAudioTask::TOtherAudioProbe TCheckOtherAudioTask::sProbe = nullptr;

void TCheckOtherAudioTask::SetOtherAudioProbe(TOtherAudioProbe probe)
{
    sProbe = probe;
}

bool TCheckOtherAudioTask::IsOtherAudioPlaying()
{
    if (sProbe)
        return sProbe();
    const VT51::THandheldPlatform* handheld = VT51::THandheldPlatform::GetInstance();
    return handheld && handheld->IsOtherAudioPlaying();
}

bool TCheckOtherAudioTask::Animate()
{
    // Set before the early return, so checking goes on even while there is no sound manager.
    SetDelay(kCheckIntervalMs, kRepeatFromNow);
    VT51::TSoundManager* sounds = VT51::TSoundManager::GetInstance();
    if (!sounds)
        return true;
    if (IsOtherAudioPlaying())
    {
        // A group already at 0 leaves the flag as it was, so a silence made elsewhere is not
        // claimed.
        if (sounds->GetVolume(VT51::TSound::kMusic) != 0.0f)
        {
            sounds->SetTypeVolume(VT51::TSound::kMusic, 0.0f);
            mSilencedMusic = true;
        }
    }
    else if (mSilencedMusic)
    {
        // The group level, not the master: a muted profile stays silent through the master.
        if (const TSettings* settings = TSettings::GetInstance())
            sounds->SetTypeVolume(VT51::TSound::kMusic, settings->GetProfileMusicVolume());
        mSilencedMusic = false;
    }
    return true;
}
