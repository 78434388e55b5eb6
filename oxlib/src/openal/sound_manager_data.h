// The sound manager's audio device and context. There is no platform audio session here: the
// device is suspended and resumed with the application's audio activation instead.
#pragma once

#include <cstdint>

#include <AL/alc.h>

namespace VT51 {

class TSoundManagerData
{
public:
    // Opens the default device and makes a context on it current; without a device the
    // manager exists but sounds stay silent.
    TSoundManagerData();
    ~TSoundManagerData();
    TSoundManagerData(const TSoundManagerData&) = delete;
    TSoundManagerData& operator=(const TSoundManagerData&) = delete;

    // false: system-pauses every sound and suspends the context; true: resumes the context and
    // lifts the system pause.
    void SetActivated(bool active);

    // An interruption of the audio device: state 1 begins one, state 0 ends it.
    static void interruptionListenerCallback(void* userData, uint32_t state);

    bool HasDevice() const { return mDevice != nullptr; }
    bool HasContext() const { return mContext != nullptr; }

private:
    ALCdevice* mDevice = nullptr;
    ALCcontext* mContext = nullptr;
};

} // namespace VT51
