// The sound singleton: the set of playing instances, the master and per-group volumes, the
// whole-system pause, the audio device, the sound thread that streams and updates every playing
// instance every 300 ms, and the queue of call-back notices that the main thread runs on every
// sixth frame step.
//
// What the platform layer calls:
//   TOggDataSource::Register(); TIma4DataSource::Register();  once at start-up, before any sound
//   new TSoundManager;                                         when assembling the services
//   TSoundManager::GetInstance()->OnFrameUpdate();             first in every frame (main thread)
//   PauseAllSounds(true, -1) / PauseAllSounds(false, -1)       when the application resigns or
//                                                              regains activation, skipped while
//                                                              IsSystemPaused()
//   delete the manager                                         at shut-down (a process that
//                                                              ends by exit() without it
//                                                              shuts the manager down then)
// Lock order everywhere: the manager's mutex, an instance's data mutex, the OpenAL lock, the
// streaming-buffer lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "ox/mutex.h"
#include "ox/ringqueue.h"
#include "ox/sound.h"

namespace VT51 {

class TSoundManagerData;
class TSoundThread;

// A queued notice: delay 0 announces the next sound; any other delay is a playback-complete
// notice that waits until the instance has played that many milliseconds.
struct SoundDataSourceCallbackInfo
{
    TSoundInstancePtr instance;
    TSoundCallBack* callBack = nullptr;
    uint32_t delay = 0;
};

class TSoundManager
{
public:
    // Creates the singleton, opens the audio device and starts the sound thread.
    TSoundManager();
    virtual ~TSoundManager();
    TSoundManager(const TSoundManager&) = delete;
    TSoundManager& operator=(const TSoundManager&) = delete;

    static TSoundManager* GetInstance();

    // Stops and joins the sound thread, kills every sound, drops the queued notices and closes
    // the audio device; the destructor and the process's exit both end here, so it may run
    // twice. Sounds played after it stay silent.
    void ShutDown();

    // Master volume for -1 or a group without a volume of its own, else master × group volume.
    float GetVolume(int32_t group = -1);
    float GetVolumeForSoundGroup(int32_t group);
    // Volumes set during the system pause are applied when it ends.
    void SetVolume(float volume);
    void SetTypeVolume(int32_t group, float volume);
    void UpdateAllVolumes();

    void RegisterNewSoundInstance(const TSoundInstancePtr& instance);
    // The sound thread's step: drops finished instances, updates volumes and fades, refills.
    void UpdateSoundInstances();
    // -1: every group.
    void KillAllSounds(int32_t group);
    void PauseAllSounds(bool pause, int32_t group);
    // The whole-system pause (the audio device taken away): every instance pauses and the sound
    // thread idles until it ends.
    void SystemPause(bool pause);
    bool IsSystemPaused() const { return mSystemPaused; }
    // Audio activation: false system-pauses and suspends the device, true resumes both.
    void SetActivated(bool active);

    void NextSound(const TSoundInstancePtr& instance, const TSoundPtr& sound);
    void ForgetCallBack(TSoundCallBack* callBack);
    void CallOnNextUpdate(const SoundDataSourceCallbackInfo& info);
    void CallQueuedCallbacks();
    // Called first in every frame on the main thread; every sixth call runs the notices.
    void OnFrameUpdate();

    TMutex& GetMutex() { return mMutex; }
    // Instances in the playing set (for diagnostics and tests).
    size_t GetInstanceCount();

private:
    TRingQueue<SoundDataSourceCallbackInfo*> mCallbackQueue;
    TSoundManagerData* mData = nullptr;
    std::atomic<bool> mSystemPaused{false};
    TSoundThread* mThread = nullptr;
    float mMasterVolume = 1.0f;
    std::map<int32_t, float> mGroupVolumes;
    std::set<TSoundInstancePtr> mInstances;
    TMutex mMutex;
    int mFrameCounter = 0;
};

} // namespace VT51
