#include "ox/soundmanager.h"

#include <cstdlib>
#include <vector>

#include "core/sound/sound_lock.h"
#include "core/sound/sound_thread.h"
#include "openal/sound_manager_data.h"
#include "ox/platform.h"

namespace VT51 {
namespace {

TSoundManager* sSoundManagerInstance = nullptr;

// A process may end by exit() without the platform object's tear-down (a window-system library's
// fatal error handler does so): the manager is then never deleted, and its sound thread would go
// on among the static objects the exit handlers destroy. This hook, registered when the first
// manager is made, shuts the sound system down before the exit handlers destroy anything made
// before it; what the sound system makes later is never destroyed (openal_lock.cpp).
void ShutDownSoundAtExit()
{
    if (TSoundManager* manager = TSoundManager::GetInstance())
        manager->ShutDown();
}

void ShutDownSoundAtExitOnce()
{
    static const bool sRegistered = std::atexit(&ShutDownSoundAtExit) == 0;
    (void)sRegistered;
}

// The notices run on every sixth frame step.
constexpr int kFramesPerCallbackPass = 6;

} // namespace

TSoundManager* TSoundManager::GetInstance()
{
    return sSoundManagerInstance;
}

TSoundManager::TSoundManager()
{
    ShutDownSoundAtExitOnce();
    sSoundManagerInstance = this;
    mData = new TSoundManagerData();
    mThread = new TSoundThread();
    mThread->StartTask(TThread::kPriorityNormal);
}

TSoundManager::~TSoundManager()
{
    ShutDown();
    sSoundManagerInstance = nullptr;
}

void TSoundManager::ShutDown()
{
    // Deleting the thread asks it to stop and waits for it: nothing streams after this.
    delete mThread;
    mThread = nullptr;
    KillAllSounds(-1);
    {
        TSoundLock lock(mMutex);
        while (!mCallbackQueue.empty())
        {
            delete mCallbackQueue.front();
            mCallbackQueue.pop_front();
        }
        mInstances.clear();
    }
    // Last, so that instances released above still free their sources with the device open.
    delete mData;
    mData = nullptr;
}

float TSoundManager::GetVolume(int32_t group)
{
    TSoundLock lock(mMutex);
    if (group == -1)
        return mMasterVolume;
    auto found = mGroupVolumes.find(group);
    return found == mGroupVolumes.end() ? mMasterVolume : mMasterVolume * found->second;
}

float TSoundManager::GetVolumeForSoundGroup(int32_t group)
{
    TSoundLock lock(mMutex);
    auto found = mGroupVolumes.find(group);
    return mMasterVolume * (found == mGroupVolumes.end() ? 1.0f : found->second);
}

void TSoundManager::SetVolume(float volume)
{
    {
        TSoundLock lock(mMutex);
        mMasterVolume = volume;
    }
    // During the system pause the sounds are left alone; the new volume reaches them when it ends.
    if (!mSystemPaused)
        UpdateAllVolumes();
}

void TSoundManager::SetTypeVolume(int32_t group, float volume)
{
    {
        TSoundLock lock(mMutex);
        mGroupVolumes[group] = volume;
    }
    if (!mSystemPaused)
        UpdateAllVolumes();
}

void TSoundManager::UpdateAllVolumes()
{
    if (mSystemPaused)
        return;
    TSoundLock lock(mMutex);
    for (const TSoundInstancePtr& instance : mInstances)
        instance->UpdateVolume(GetVolumeForSoundGroup(instance->GetGroupId()));
}

void TSoundManager::RegisterNewSoundInstance(const TSoundInstancePtr& instance)
{
    if (!instance)
        return;
    TSoundLock lock(mMutex);
    mInstances.insert(instance);
}

size_t TSoundManager::GetInstanceCount()
{
    TSoundLock lock(mMutex);
    return mInstances.size();
}

void TSoundManager::UpdateSoundInstances()
{
    if (mSystemPaused)
        return;
    TSoundLock lock(mMutex);
    for (auto it = mInstances.begin(); it != mInstances.end();)
    {
        const TSoundInstancePtr& instance = *it;
        if (instance->IsDonePlaying())
        {
            it = mInstances.erase(it);
            continue;
        }
        instance->UpdateVolume(GetVolumeForSoundGroup(instance->GetGroupId()));
        instance->Stream();
        ++it;
    }
}

void TSoundManager::KillAllSounds(int32_t group)
{
    TSoundLock lock(mMutex);
    for (auto it = mInstances.begin(); it != mInstances.end();)
    {
        if (group == -1 || (*it)->GetGroupId() == group)
        {
            (*it)->Kill(0.0f);
            it = mInstances.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void TSoundManager::PauseAllSounds(bool pause, int32_t group)
{
    TSoundLock lock(mMutex);
    for (const TSoundInstancePtr& instance : mInstances)
        if (group == -1 || instance->GetGroupId() == group)
            instance->Pause(pause, 0.0f);
}

void TSoundManager::SystemPause(bool pause)
{
    if (mSystemPaused == pause)
        return;
    {
        TSoundLock lock(mMutex);
        mSystemPaused = pause;
        for (const TSoundInstancePtr& instance : mInstances)
            instance->SystemPause(pause);
    }
    // Volumes changed during the pause take effect now.
    if (!pause)
        UpdateAllVolumes();
}

void TSoundManager::SetActivated(bool active)
{
    if (mData)
        mData->SetActivated(active);
}

void TSoundManager::NextSound(const TSoundInstancePtr& instance, const TSoundPtr& sound)
{
    if (instance && sound)
        instance->SetCurrentSound(sound);
}

void TSoundManager::ForgetCallBack(TSoundCallBack* callBack)
{
    if (!callBack)
        return;
    TSoundLock lock(mMutex);
    for (const TSoundInstancePtr& instance : mInstances)
        if (instance->GetCallBack() == callBack)
            instance->SetCallBack(nullptr);
    for (size_t i = 0; i < mCallbackQueue.size(); ++i)
        if (mCallbackQueue[i]->callBack == callBack)
            mCallbackQueue[i]->callBack = nullptr;
}

void TSoundManager::CallOnNextUpdate(const SoundDataSourceCallbackInfo& info)
{
    TSoundLock lock(mMutex);
    mCallbackQueue.push_back(new SoundDataSourceCallbackInfo(info));
}

void TSoundManager::CallQueuedCallbacks()
{
    mMutex.Lock();
    size_t left = mCallbackQueue.size();
    while (!mCallbackQueue.empty() && left > 0)
    {
        --left;
        SoundDataSourceCallbackInfo* info = mCallbackQueue.front();
        mCallbackQueue.pop_front();
        mMutex.Unlock();

        // Runs without the manager's lock: a call-back may start, pause or kill sounds.
        bool putBack = false;
        const TSoundInstancePtr& instance = info->instance;
        if (instance && instance->GetSound() && info->callBack)
        {
            if (info->delay == 0)
                info->callBack->OnNextSound(instance);
            else if (instance->GetPlayedTime() < info->delay)
                putBack = true;
            else
                info->callBack->OnPlaybackComplete(instance);
        }
        if (!putBack)
            delete info;

        mMutex.Lock();
        if (putBack)
            mCallbackQueue.push_back(info);
    }
    mMutex.Unlock();
}

void TSoundManager::OnFrameUpdate()
{
    if (++mFrameCounter < kFramesPerCallbackPass)
        return;
    mFrameCounter = 0;
    CallQueuedCallbacks();
}

} // namespace VT51
