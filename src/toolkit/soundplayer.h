// TSoundPlayer: the game's sound effects by name, from the sound table "config/sounds.xml" in
// the resource manager's cache. Names not in the table are ignored, and voice-over is silent
// while the profile has it off.
#pragma once

#include <map>
#include <memory>

#include "ox/str.h"
#include "toolkit/extendedsound.h"

class TSoundPlayer
{
public:
    TSoundPlayer();
    virtual ~TSoundPlayer() = default;

    void PlaySoundW(const VT51::str& name);
    void StopSound(const VT51::str& name);
    void GamePause();
    void GameResume();
    void UpdateSoundQueues();

    // The table's entry of that name, or null.
    TExtendedSound* Find(const VT51::str& name) const;

private:
    std::map<VT51::str, std::shared_ptr<TExtendedSound>> mSounds;
};
