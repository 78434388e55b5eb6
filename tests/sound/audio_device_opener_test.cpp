// The audio device opened early: an opening started before the sound manager is taken once (the
// taker gets a working device and context), a taker without an opening gets one made on the
// spot, a second start while one waits makes nothing more, and an untaken device is closed.
#include <gtest/gtest.h>

#include <AL/alc.h>

#include "openal/audio_device_opener.h"

namespace VT51 {
namespace {

void Close(const TAudioDevice& opened)
{
    if (opened.context) alcDestroyContext(opened.context);
    if (opened.device) alcCloseDevice(opened.device);
}

TEST(AudioDeviceOpenerTest, AnEarlyOpeningIsTakenOnceAndAnUntakenOneIsClosed)
{
    StartOpeningAudioDevice();
    StartOpeningAudioDevice(); // one opening at a time
    const TAudioDevice early = TakeAudioDevice();
    ASSERT_NE(early.device, nullptr);
    EXPECT_NE(early.context, nullptr);

    // Nothing waits now: the next taker gets a device of its own, opened on the spot.
    const TAudioDevice late = TakeAudioDevice();
    ASSERT_NE(late.device, nullptr);
    EXPECT_NE(late.device, early.device);
    EXPECT_TRUE(alcMakeContextCurrent(late.context));
    alcMakeContextCurrent(nullptr);
    Close(late);
    Close(early);

    // Closing with nothing opened does nothing; an untaken opening is closed (the leak checker
    // would name its device otherwise).
    CloseUntakenAudioDevice();
    StartOpeningAudioDevice();
    CloseUntakenAudioDevice();
}

} // namespace
} // namespace VT51
