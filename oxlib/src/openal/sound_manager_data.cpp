/*
 * Holds the OpenAL device and its context from opening to closing, and pairs suspending the
 * context with a system pause of the sounds.
 */
#include "openal/sound_manager_data.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "ox/oxos.h"
#include "ox/soundmanager.h"

namespace VT51 {

TSoundManagerData::TSoundManagerData()
{
    mDevice = alcOpenDevice(nullptr);
    if (!mDevice)
    {
        oxWriteDbg("Sound: no audio device could be opened; sounds stay silent");
        return;
    }
    mContext = alcCreateContext(mDevice, nullptr);
    if (mContext)
        alcMakeContextCurrent(mContext);
    alDistanceModel(AL_NONE);
}

TSoundManagerData::~TSoundManagerData()
{
    // OpenAL calls need a current context, so the sounds are killed before it is torn down.
    if (TSoundManager* manager = TSoundManager::GetInstance())
        manager->KillAllSounds(-1);
    if (mContext)
    {
        // A context must not be current when it is destroyed, and the device can close only once
        // its contexts are gone.
        if (alcGetCurrentContext() == mContext)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(mContext);
    }
    if (mDevice)
        alcCloseDevice(mDevice);
}

void TSoundManagerData::SetActivated(bool active)
{
    TSoundManager* manager = TSoundManager::GetInstance();
    if (active)
    {
        if (mContext)
        {
            alcMakeContextCurrent(mContext);
            alcProcessContext(mContext);
        }
        if (manager)
            manager->SystemPause(false);
    }
    else
    {
        // Sounds pause while the context is still current; activation runs in reverse, context
        // first and then sounds.
        if (manager)
            manager->SystemPause(true);
        alcMakeContextCurrent(nullptr);
        if (mContext)
            alcSuspendContext(mContext);
    }
}

void TSoundManagerData::interruptionListenerCallback(void* userData, uint32_t state)
{
    auto* data = static_cast<TSoundManagerData*>(userData);
    if (!data)
        return;
    if (state == 1)
        data->SetActivated(false);
    else if (state == 0)
        data->SetActivated(true);
}

} // namespace VT51
