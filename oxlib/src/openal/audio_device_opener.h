// Opening the audio device early: making the device and its context takes OpenAL a noticeable
// part of start-up (it reads its configuration and probes back-ends), and nothing on screen
// needs it. The application starts the opening on a thread of its own before it starts video,
// and the sound manager takes the result when it is made (waiting only for what is left). A
// device nobody takes is closed when the application ends.
#pragma once

#include <AL/alc.h>

namespace VT51 {

struct TAudioDevice
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr; // null when the device took no context
};

// Starts opening the default device and a context on it on another thread; does nothing when
// an opening was started already and not taken yet.
void StartOpeningAudioDevice();
// The device an earlier start opened (after it finished), else one opened now on the calling
// thread; the caller owns it. No device: both null.
TAudioDevice TakeAudioDevice();
// Closes a device opened early that nobody took (waiting for the opening to finish first).
void CloseUntakenAudioDevice();

} // namespace VT51
