#include "openal/audio_device_opener.h"

#include <mutex>
#include <thread>

namespace VT51 {

namespace {

TAudioDevice OpenAudioDevice()
{
    TAudioDevice opened;
    opened.device = alcOpenDevice(nullptr);
    if (opened.device) opened.context = alcCreateContext(opened.device, nullptr);
    return opened;
}

// The opening in flight (or finished and not taken): its thread writes the result, which is
// read only after the thread is joined.
std::mutex sLock;
std::thread sOpener;
TAudioDevice sOpened;

// The opening's result once its thread is done; empty when none was started.
TAudioDevice FinishOpening()
{
    std::lock_guard<std::mutex> guard(sLock);
    if (sOpener.joinable()) sOpener.join();
    TAudioDevice opened = sOpened;
    sOpened = TAudioDevice();
    return opened;
}

} // namespace

void StartOpeningAudioDevice()
{
    std::lock_guard<std::mutex> guard(sLock);
    if (sOpener.joinable() || sOpened.device) return;
    sOpener = std::thread([] { sOpened = OpenAudioDevice(); });
}

TAudioDevice TakeAudioDevice()
{
    const TAudioDevice opened = FinishOpening();
    return opened.device ? opened : OpenAudioDevice();
}

void CloseUntakenAudioDevice()
{
    const TAudioDevice opened = FinishOpening();
    if (opened.context) alcDestroyContext(opened.context);
    if (opened.device) alcCloseDevice(opened.device);
}

} // namespace VT51
