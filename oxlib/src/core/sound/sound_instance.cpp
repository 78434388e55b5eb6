#include "core/sound/sound_lock.h"
#include "openal/sound_instance_data.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/sound.h"
#include "ox/soundmanager.h"
#include "ox/strformat.h"

namespace VT51 {

TSoundCallBack::~TSoundCallBack()
{
    if (TSoundManager* manager = TSoundManager::GetInstance())
        manager->ForgetCallBack(this);
}

TSoundInstance::TSoundInstance(const TSoundPtr& sound, bool loop)
    : mLoop(loop), mGroup(sound ? sound->GetGroup() : 0), mClock(TClock::Create()),
      mWarnOnDeadSound(TPlatform::IsEnabled("warnondeadsound"))
{
    if (mWarnOnDeadSound)
    {
        mWeakSound = sound;
        if (sound)
            mSoundName = sound->GetName();
    }
    else
    {
        mSound = sound;
    }
    mData = new TSoundInstanceData(mClock, sound ? sound->GetDataSource() : nullptr, sound, loop);
}

TSoundInstance::~TSoundInstance()
{
    delete mData;
}

void TSoundInstance::PostConstruct()
{
    mData->SetInstanceOwner(shared_from_this());
}

void TSoundInstance::Play(float fadeInSeconds)
{
    mPaused = false;
    TSoundManager* manager = TSoundManager::GetInstance();
    if (manager && manager->IsSystemPaused())
    {
        // Playback begins when the system pause ends; until then the clock stays at 0.
        mSystemPaused = true;
        mStartPending = true;
        mPendingFadeIn = fadeInSeconds;
        return;
    }
    mData->Play(true, fadeInSeconds);
    mClock->Reset();
    mClock->Start();
}

void TSoundInstance::StartData()
{
    mStartPending = false;
    // A call-back or a next sound may be attached by now, and the first fill may queue notices:
    // take the manager's lock first, as the sound thread does.
    TSoundManager* manager = TSoundManager::GetInstance();
    if (manager)
        manager->GetMutex().Lock();
    mData->Play(true, mPendingFadeIn);
    if (manager)
        manager->GetMutex().Unlock();
    mClock->Reset();
    mClock->Start();
}

void TSoundInstance::Pause(bool pause, float fadeSeconds)
{
    if (mKilled)
    {
        if (pause)
            Kill(0.0f);
        return;
    }
    if (pause == mPaused)
        return;
    mPaused = pause;
    // While system-paused the request is only recorded; it takes effect when that pause ends.
    if (mSystemPaused)
        return;
    if (mStartPending)
    {
        if (!pause)
            StartData();
        return;
    }
    mData->Pause(pause, fadeSeconds);
    if (pause)
        mClock->Pause();
    else
        mClock->Start();
}

void TSoundInstance::SystemPause(bool pause)
{
    if (mKilled)
    {
        if (pause)
            Kill(0.0f);
        return;
    }
    if (pause == mSystemPaused)
        return;
    mSystemPaused = pause;
    if (mStartPending)
    {
        if (!pause && !mPaused)
            StartData();
        return;
    }
    if (mPaused)
        return; // the data and the clock wait for the caller's resume
    mData->Pause(pause, 0.0f);
    if (pause)
        mClock->Pause();
    else
        mClock->Start();
}

void TSoundInstance::Kill(float fadeSeconds)
{
    mKilled = true;
    mStartPending = false;
    mData->Kill(fadeSeconds);
}

void TSoundInstance::SetVolume(float volume)
{
    mData->SetVolume(volume);
}

void TSoundInstance::AddNextSound(const TSoundPtr& sound)
{
    if (!sound)
        return;
    // When everything queued has been read already the new sound becomes the current one at
    // once, which may queue a notice: take the manager's lock first, as the sound thread does.
    TSoundManager* manager = TSoundManager::GetInstance();
    if (manager)
        manager->GetMutex().Lock();
    mData->AddNextSound(sound);
    if (manager)
        manager->GetMutex().Unlock();
}

void TSoundInstance::SetCallBack(TSoundCallBack* callBack)
{
    TSoundManager* manager = TSoundManager::GetInstance();
    if (manager)
        manager->GetMutex().Lock();
    {
        TSoundLock lock(mData->GetMutex());
        // The last source has been read already: its playback-complete notice is queued now
        // (unless this call-back was told about it when the source ended).
        if (callBack && manager && mData->IsComplete() && callBack != mData->GetCallBack())
        {
            SoundDataSourceCallbackInfo info;
            info.instance = shared_from_this();
            info.callBack = callBack;
            info.delay = uint32_t(double(mData->GetPlayedSeconds()) * 1000.0);
            if (info.delay == 0)
                info.delay = 1;
            manager->CallOnNextUpdate(info);
        }
        mData->SetCallBack(callBack);
    }
    if (manager)
        manager->GetMutex().Unlock();
}

TSoundCallBack* TSoundInstance::GetCallBack()
{
    TSoundLock lock(mData->GetMutex());
    return mData->GetCallBack();
}

bool TSoundInstance::IsDonePlaying()
{
    if ((mGroup != 0 || mLoop) && mWarnOnDeadSound && !GetSound())
    {
        oxWriteDbg(str::getFormatted("TSoundInstance[%p:%s]::IsDonePlaying() notices no owner - calls Kill.",
                                     static_cast<const void*>(this), mSoundName));
        Kill(0.0f);
        return true;
    }
    return mData->IsDone();
}

int32_t TSoundInstance::GetGroupId()
{
    TSoundPtr sound = GetSound();
    return sound ? sound->GetGroup() : mGroup;
}

TSoundPtr TSoundInstance::GetSound()
{
    std::lock_guard<std::mutex> lock(mSoundMutex);
    return mWarnOnDeadSound ? mWeakSound.lock() : mSound;
}

void TSoundInstance::SetCurrentSound(const TSoundPtr& sound)
{
    std::lock_guard<std::mutex> lock(mSoundMutex);
    if (mWarnOnDeadSound)
    {
        mWeakSound = sound;
        mSoundName = sound ? sound->GetName() : str();
    }
    else
    {
        mSound = sound;
    }
}

uint32_t TSoundInstance::GetPlayedTime()
{
    return mClock->GetTime();
}

float TSoundInstance::GetPlayedLength()
{
    return mData->GetPlayedSeconds();
}

void TSoundInstance::UpdateVolume(float groupVolume)
{
    mData->UpdateVolume(groupVolume);
}

bool TSoundInstance::Stream()
{
    return mData->Stream(false);
}

} // namespace VT51
