// Sounds: TSound is the asset of one sound file; TSound::Play starts a TSoundInstance, one
// playback of it, which the sound manager updates from its sound thread until it is done.
//
// Sound names may carry flags after "?": "group=N" puts the sound in sound group N (the game
// plays effects in group 0 and music in group 1) and "inmemory" holds the sound in memory instead
// of streaming its file. The flags may come in any order and with any separator
// ("music/theme.ogg?-group=1", "ui/click?inmemory"). The same file under other flags is another
// asset.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "ox/asset.h"
#include "ox/clock.h"
#include "ox/sounddatasource.h"
#include "ox/str.h"

namespace VT51 {

class TSound;
class TSoundInstance;
class TSoundInstanceData;
using TSoundPtr = std::shared_ptr<TSound>;
using TSoundInstancePtr = std::shared_ptr<TSoundInstance>;

// Told, on the main thread during the sound manager's frame step, when an instance moves on to
// its next queued sound (finished false) or has played to its end (finished true). A call-back
// destroyed while a notice for it waits is never called.
class TSoundCallBack
{
public:
    virtual ~TSoundCallBack();

    virtual void OnComplete(const TSoundInstancePtr& instance, bool finished) = 0;
    virtual void OnNextSound(const TSoundInstancePtr& instance) { OnComplete(instance, false); }
    virtual void OnPlaybackComplete(const TSoundInstancePtr& instance) { OnComplete(instance, true); }
};

class TSound : public TAsset
{
    OX_CLASS(TSound, TAsset)

    enum ESoundGroups : int32_t
    {
        kEffects = 0,
        kMusic = 1,
    };

    // The sound of a flagged name: the live one of exactly that name, else a new one over the
    // file the name resolves to (as named, or with a registered extension appended), loaded at
    // once with loadNow or else left to load on first use. Empty for an empty name or no file.
    static TSoundPtr Get(const str& flaggedName, bool loadNow = false);

    // Starts a new instance (fade-in in seconds; 0 or less starts at full volume). Empty when
    // the sound failed to load.
    TSoundInstancePtr Play(bool loop = false, float fadeInSeconds = 0.0f);

    // The length in seconds (loading the sound first when needed); 0 when loading failed.
    float GetSoundLength();

    bool Process() override;

    TSoundPtr GetRef() { return GetCast<TSound>(); }

    int32_t GetGroup() const { return mGroup; }
    // The resolved file name (not the flagged name).
    const str& GetName() const { return mName; }
    bool IsInMemory() const { return mInMemory; }
    // Empty until the sound has loaded.
    TSoundDataSourcePtr GetDataSource() const;

    TSound(const str& path, int32_t group, bool inMemory);
    ~TSound() override;

private:
    static TSoundPtr InternalGet(const str& flaggedName);
    static TSoundPtr InternalNew(const str& flaggedName, const str& path, int32_t group, bool inMemory);

    int32_t mGroup;
    str mName;
    bool mInMemory;
    mutable std::mutex mSourceMutex; // the source is set on the loading thread
    TSoundDataSourcePtr mDataSource;
};

// One playback of a sound: the handle the caller keeps to pause, fade, stop, change the volume,
// chain further sounds and receive completion call-backs. Its public operations belong to the
// main thread.
class TSoundInstance : public std::enable_shared_from_this<TSoundInstance>
{
public:
    TSoundInstance(const TSoundPtr& sound, bool loop);
    virtual ~TSoundInstance();
    TSoundInstance(const TSoundInstance&) = delete;
    TSoundInstance& operator=(const TSoundInstance&) = delete;

    // Pauses or resumes; a fade above 0 fades out before pausing, or fades in on resuming.
    void Pause(bool pause, float fadeSeconds = 0.0f);
    // Stops, at once or after a fade-out; a killed instance stays killed.
    void Kill(float fadeSeconds = 0.0f);
    // Instance volume, clamped to 0..1; the gain is instance × master × group volume × fade.
    void SetVolume(float volume);
    // Plays another loaded sound on this instance after the ones queued; an empty or not yet
    // loaded sound is ignored.
    void AddNextSound(const TSoundPtr& sound);

    // The call-back is not owned; it is told about every later source change and the end.
    void SetCallBack(TSoundCallBack* callBack);
    TSoundCallBack* GetCallBack();

    bool IsDonePlaying();
    int32_t GetGroupId();
    // The sound playing now; empty when it is gone.
    TSoundPtr GetSound();
    bool IsPaused() const { return mPaused; }
    bool IsKilled() const { return mKilled; }
    // Milliseconds played since Play (paused with the instance).
    uint32_t GetPlayedTime();

    // --- used by TSound and the sound manager ---
    void PostConstruct();
    void Play(float fadeInSeconds);
    void SystemPause(bool pause);
    void UpdateVolume(float groupVolume);
    bool Stream();
    // Makes a queued sound the current one when playback moves on to it.
    void SetCurrentSound(const TSoundPtr& sound);
    // Total seconds of the sources played through so far, for the playback-complete notice.
    float GetPlayedLength();

private:
    void StartData();

    std::atomic<bool> mPaused{false};
    std::atomic<bool> mSystemPaused{false};
    std::atomic<bool> mKilled{false};
    bool mLoop;
    int32_t mGroup;
    TClockPtr mClock;
    // The sound is held weakly with the configuration key "warnondeadsound" (so a sound nobody
    // else holds can be noticed), else strongly.
    std::mutex mSoundMutex;
    std::weak_ptr<TSound> mWeakSound;
    str mSoundName;
    TSoundPtr mSound;
    bool mWarnOnDeadSound;
    // Started while the system pause was on: playback begins when it ends.
    bool mStartPending = false;
    float mPendingFadeIn = 0.0f;
    TSoundInstanceData* mData;
};

} // namespace VT51
