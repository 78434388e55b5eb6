/*
 * Keeps one sound instance in mCurrent and replaces it when a screen or another world asks for
 * music. World music is a chain: the start plays track 0 and queues track 1, then each completion
 * callback queues a further one on the same instance.
 */
#include "toolkit/musicplayer.h"

#include "ox/oxos.h"

using namespace VT51;

TMusicPlayer::TMusicPlayer()
{
    static const char* const kWorldTracks[kWorldCount] = {
        "audio/music/pirate/pirate",       "audio/music/log_ride/log_ride",   "audio/music/haunted_house/haunted_house",
        "audio/music/submarine/submarine", "audio/music/tree_tops/tree_tops",
    };
    for (int world = 0; world < kWorldCount; ++world)
        for (str& track : mTracks[world])
            track = kWorldTracks[world];
}

TMusicPlayer::~TMusicPlayer()
{
    MusicStop();
}

TSoundPtr TMusicPlayer::MusicSound(const str& name)
{
    return TSound::Get(str::getFormatted("%s?-group=%d", name, int(TSound::kMusic)), true);
}

void TMusicPlayer::PlayLooping(const str& name)
{
    const TSoundPtr sound = MusicSound(name);
    mCurrent = sound ? sound->Play(true, 0.0f) : nullptr;
}

void TMusicPlayer::ScreenMusicStart(const char* name)
{
    MusicStop();
    PlayLooping(name);
    // With -1, OnComplete queues nothing, and the next valid world starts afresh.
    mCurrentWorld = -1;
}

void TMusicPlayer::GameMusicStart(int world)
{
    // A stopped world music may be asked for again: only a playing one continues.
    if (world == mCurrentWorld && mCurrent && !mCurrent->IsKilled())
        return;
    MusicStop();
    mCurrentWorld = world;
    mTrackCounter = 0;
    if (world < 0 || world >= kWorldCount)
    {
        oxWriteDbg(str::getFormatted("TMusicPlayer: no music for world index %d", world));
        return;
    }
    mTrackCounter = 1;
    PlayLooping(mTracks[world][0]);
    if (!mCurrent)
        return;
    mCurrent->SetCallBack(this);
    if (const TSoundPtr next = MusicSound(mTracks[world][1]))
        mCurrent->AddNextSound(next);
}

void TMusicPlayer::MusicStop()
{
    if (!mCurrent)
        return;
    mCurrent->Pause(true, 0.0f);
    // The killed instance stays in mCurrent, which is why GameMusicStart also asks IsKilled before
    // it lets music continue.
    mCurrent->Kill(0.0f);
}

void TMusicPlayer::GamePause()
{
    if (mCurrent)
        mCurrent->Pause(true, 0.0f);
}

void TMusicPlayer::GameResume()
{
    if (mCurrent)
        mCurrent->Pause(false, 0.0f);
}

void TMusicPlayer::OnComplete(const TSoundInstancePtr& instance, bool)
{
    if (!instance || mCurrentWorld < 0 || mCurrentWorld >= kWorldCount)
        return;
    // The follower of the finished track is already queued, so this picks the one after it: when
    // track 0 ends the counter goes from 1 to 2, and when track 3 ends 5 % 5 wraps to track 0.
    ++mTrackCounter;
    if (const TSoundPtr next = MusicSound(mTracks[mCurrentWorld][mTrackCounter % kTracksPerWorld]))
        instance->AddNextSound(next);
}
