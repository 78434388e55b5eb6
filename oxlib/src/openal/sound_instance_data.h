// The OpenAL side of one playing instance: one source fed by two buffers that are refilled in
// turn from the spooler's queue, with the instance volume, the group volume and a fade combined
// into the source's gain.
#pragma once

#include <cstdint>
#include <memory>

#include "core/sound/sound_spooler.h"
#include "openal/sound_instance_fade.h"
#include "ox/clock.h"
#include "ox/mutex.h"

namespace VT51 {

class TSoundInstanceData : public TSoundSpooler
{
public:
    TSoundInstanceData(const TClockPtr& clock, const TSoundDataSourcePtr& source, const TSoundPtr& sound, bool loop);
    ~TSoundInstanceData() override;

    void Play(bool fromStart, float fadeInSeconds);
    void Pause(bool pause, float fadeSeconds);
    void Kill(float fadeSeconds);
    void SetVolume(float volume);
    void UpdateVolume(float groupVolume);
    // Refills free buffers and restarts a source that ran dry; answers whether it is not done.
    bool Stream(bool unused = false);
    void AddNextSound(const TSoundPtr& sound);
    void SetPosition(float seconds);
    void SetCallBack(TSoundCallBack* callBack);

    bool IsDone();
    bool IsComplete();
    bool IsPlaying();
    float GetPlayedSeconds();
    TMutex& GetMutex() { return mMutex; }

private:
    void StreamHelper();
    void UpdateBufferStates();
    void CreateAudioSource();
    void FreeSource();
    void ResumeNow();

    TMutex mMutex;
    float mInstanceVolume = 1.0f;
    float mGroupVolume = 1.0f;
    std::unique_ptr<TSoundInstanceFade> mFade;
    bool mLoop;
    bool mPlaying = false;
    bool mDone = false;
    bool mComplete = false;
    bool mPaused = false;
    int32_t mBufferFree[2] = {1, 1};
    uint32_t mBuffers[2] = {0, 0};
    bool mHaveBuffers = false;
    uint32_t mSource = 0;
    bool mHaveSource = false;
};

} // namespace VT51
