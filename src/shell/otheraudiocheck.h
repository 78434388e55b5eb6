// TCheckOtherAudioTask: every 250 ms, gives the music way to another program's audio. While
// another program plays, the music group is silenced; once it stops, the music that this check
// silenced comes back at the current profile's music level. Music the player turned down to 0
// is none of its business and stays at 0.
//
// The settings keep one such task in the platform's task list for the whole run.
#pragma once

#include "ox/task.h"

class TCheckOtherAudioTask : public VT51::TAnimTask
{
public:
    // Answers whether another program is playing audio.
    using TOtherAudioProbe = bool (*)();

    static constexpr uint32_t kCheckIntervalMs = 250;

    // Replaces the handheld platform's answer (tests); null restores it.
    static void SetOtherAudioProbe(TOtherAudioProbe probe);

    bool Animate() override;

private:
    static bool IsOtherAudioPlaying();

    static TOtherAudioProbe sProbe;

    bool mSilencedMusic = false;
};
