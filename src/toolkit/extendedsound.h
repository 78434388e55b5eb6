// TExtendedSound: one entry of the sound table "config/sounds.xml". It adds to an engine sound
// a volume in percent, a limit on instances playing at once (the oldest is killed beyond it; 0
// means no limit) and a minimum spacing between plays: asked again within its delay, it plays
// later, once per delay, as often as it was asked. TSoundDelay is the one-shot task that ends
// each spacing.
#pragma once

#include <list>
#include <vector>

#include "ox/sound.h"
#include "ox/task.h"

namespace VT51 {
class TiXmlElement;
class TPrefsDB;
} // namespace VT51

class TSoundDelay;

class TExtendedSound : public VT51::TSoundCallBack
{
public:
    // Reads "max_instances", "volume" and "delay" (0 when missing).
    TExtendedSound(const VT51::TiXmlElement& element, const VT51::TSoundPtr& sound);
    ~TExtendedSound() override;
    TExtendedSound(const TExtendedSound&) = delete;
    TExtendedSound& operator=(const TExtendedSound&) = delete;

    void SetSound(const VT51::TSoundPtr& sound) { mSound = sound; }
    // Plays now when nothing waits, else once the waiting plays have had their delays.
    void Play();
    // From the delay task: one wait is over.
    void DelayElapsed();
    void Stop();
    void Pause();
    void Resume();
    // Forgets the instances that are done playing.
    void UpdateQueue();
    void OnComplete(const VT51::TSoundInstancePtr& instance, bool finished) override;

    float GetVolume() const { return mVolume; }
    int GetDelay() const { return mDelay; }
    unsigned GetMaxInstances() const { return mMaxInstances; }
    int GetPendingPlays() const { return mPendingPlays; }
    const std::list<VT51::TSoundInstancePtr>& GetInstances() const { return mInstances; }

    // (1 - "soundoff") x "soundlevel" / 1000 x percent / 100 for the current profile of the
    // preferences ("soundlevel" 500 and "soundoff" 0 without them).
    static float EffectVolume(VT51::TPrefsDB* preferences, float percent);

private:
    friend class TSoundDelay;
    // Starts the spacing wait and plays; false when there is no task list to end the wait.
    bool DoPlay();
    void PlayOnce();

    VT51::TSoundPtr mSound;
    int mPendingPlays = 0;
    float mVolume = 0.0f;
    int mDelay = 0;
    unsigned mMaxInstances = 0;
    std::list<VT51::TSoundInstancePtr> mInstances; // oldest first
    // The task list owns the delay tasks; a sound deleted first cuts their link to it.
    std::vector<TSoundDelay*> mDelays;
};

class TSoundDelay : public VT51::TAnimTask
{
public:
    explicit TSoundDelay(TExtendedSound* sound);
    ~TSoundDelay() override;
    // Runs once: tells the sound its delay is over.
    bool Animate() override;
    // The sound is gone: the delay ends without telling anybody.
    void Detach() { mSound = nullptr; }

private:
    TExtendedSound* mSound;
};
