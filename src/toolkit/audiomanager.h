// TAudioManager: the game's audio by name. It starts the music of a screen or a restaurant world
// and plays the sound effects of the sound table, and publishes "PlaySound", "GamePauseSound",
// "GameResumeSound", "IsGameSoundPaused" and "StopMusic" to the screen scripts (set back to nil
// when it goes). Created once the configuration is loaded, since the table comes from its cache.
#pragma once

#include <cstdint>
#include <memory>

#include "ox/str.h"
#include "toolkit/musicplayer.h"
#include "toolkit/soundplayer.h"

class TAudioManager
{
public:
    static TAudioManager* Create();
    static TAudioManager* GetInstance() { return gAM; }
    static void Delete();

    virtual ~TAudioManager();
    TAudioManager(const TAudioManager&) = delete;
    TAudioManager& operator=(const TAudioManager&) = delete;

    void PlayMenuMusic() { mMusic->MenuMusicStart(); }
    void PlayMapMusic() { mMusic->MapMusicStart(); }
    void PlayFPMusic() { mMusic->FPMusicStart(); }
    void PlaySTMusic() { mMusic->STMusicStart(); }
    void PlayHOGMusic() { mMusic->HOGMusicStart(); }
    void PlayUAMusic() { mMusic->UAMusicStart(); }
    // World index = world number - 1.
    void PlayGameMusic(int world) { mMusic->GameMusicStart(world); }
    void StopMusic() { mMusic->MusicStop(); }

    void PlaySoundW(const VT51::str& name) { mSounds->PlaySoundW(name); }
    void StopSound(const VT51::str& name) { mSounds->StopSound(name); }
    void GamePauseSound();
    void GameResumeSound();
    bool IsGameSoundPaused() const { return mPaused; }
    // Forgets finished effect instances, at most once per 10 seconds.
    void UpdateSoundQueues();

    TMusicPlayer& GetMusicPlayer() { return *mMusic; }
    TSoundPlayer& GetSoundPlayer() { return *mSounds; }

    static constexpr uint32_t kSweepIntervalMs = 10000;

private:
    TAudioManager();
    void PublishScriptFunctions(bool publish);

    std::unique_ptr<TMusicPlayer> mMusic;
    std::unique_ptr<TSoundPlayer> mSounds;
    uint32_t mLastSweep = 0;
    bool mPaused = false;

    static TAudioManager* gAM;
};
