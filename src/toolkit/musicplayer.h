// TMusicPlayer: one looping music instance at a time, in the music group, chosen by screen or by
// restaurant world. A world's music keeps playing when that world's music is asked for again.
#pragma once

#include "ox/sound.h"
#include "ox/str.h"

class TMusicPlayer : public VT51::TSoundCallBack
{
public:
    static constexpr int kWorldCount = 5;
    static constexpr int kTracksPerWorld = 5;

    TMusicPlayer();
    ~TMusicPlayer() override;
    TMusicPlayer(const TMusicPlayer&) = delete;
    TMusicPlayer& operator=(const TMusicPlayer&) = delete;

    void MenuMusicStart() { ScreenMusicStart("audio/music/mainmenumusic"); }
    void MapMusicStart() { ScreenMusicStart("audio/music/mapmusic"); }
    void FPMusicStart() { ScreenMusicStart("audio/music/minigames/fliptheplate"); }
    void STMusicStart() { ScreenMusicStart("audio/music/minigames/stacker"); }
    void HOGMusicStart() { ScreenMusicStart("audio/music/minigames/hog"); }
    void UAMusicStart() { ScreenMusicStart("audio/music/minigames/upintheair"); }
    // World index = world number - 1; an index without music stops the music.
    void GameMusicStart(int world);
    void MusicStop();
    void GamePause();
    void GameResume();
    // A finished track: queue the world's next one.
    void OnComplete(const VT51::TSoundInstancePtr& instance, bool finished) override;

    const VT51::TSoundInstancePtr& GetCurrentInstance() const { return mCurrent; }
    int GetCurrentWorld() const { return mCurrentWorld; }

private:
    void ScreenMusicStart(const char* name);
    // Fetches the music-group sound of the name and plays it looping as the current instance.
    void PlayLooping(const VT51::str& name);
    static VT51::TSoundPtr MusicSound(const VT51::str& name);

    VT51::TSoundInstancePtr mCurrent;
    VT51::str mTracks[kWorldCount][kTracksPerWorld];
    int mCurrentWorld = -1;
    int mTrackCounter = 0;
};
