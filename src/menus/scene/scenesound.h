// TCSound: a sound a menu scene plays once per pass, at its time after the scene's start (a
// sound at time 0 on the scene's first advance). Stopping or deleting it stops the sound.
//
//   [SOUND_1]
//   name = audio/sfx/menu/whoosh    time = 0.4
#pragma once

#include "ox/str.h"
#include "toolkit/ini.h"

class TCSound
{
public:
    TCSound(const TIni& ini, const VT51::str& section);
    ~TCSound();
    TCSound(const TCSound&) = delete;
    TCSound& operator=(const TCSound&) = delete;

    void Update(float dt);
    // Stops the sound and rewinds: it plays again in the next pass.
    void Stop();

    bool HasPlayed() const { return mPlayed; }

private:
    void StopSound();

    float mElapsed = 0.0f;
    float mTime;
    VT51::str mName;
    bool mPlayed = false;
};
