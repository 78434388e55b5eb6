// The process ending while sounds play: a library's exit() (the window system's error handler,
// a fatal error) runs the exit handlers without the platform object's tear-down, so the sound
// manager is never deleted. Its sound thread must have stopped, and the audio device closed,
// before the process's static objects are destroyed.
#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define OX_SOUND_EXIT_LEAK_CHECK_NOW() __lsan_do_leak_check()
#endif
#endif
#ifndef OX_SOUND_EXIT_LEAK_CHECK_NOW
#define OX_SOUND_EXIT_LEAK_CHECK_NOW()
#endif

#include "ox/sound.h"
#include "ox/soundmanager.h"
#include "sound_test_support.h"

namespace VT51::test {
namespace {

// Longer than three wake-ups of the sound thread (every 300 ms).
constexpr auto kSoundThreadWakeUps = std::chrono::milliseconds(1000);

// Registered before any sound object exists, so it runs after the static objects made later are
// destroyed. By then the sound system has shut down: its sounds are killed, and a sound thread
// still running would wake up among the destroyed objects meanwhile.
void CheckTheSoundSystemEndedBeforeStaticsDie()
{
    TSoundManager* manager = TSoundManager::GetInstance();
    const bool soundsKilled = manager && manager->GetInstanceCount() == 0;
    std::this_thread::sleep_for(kSoundThreadWakeUps);
    if (!soundsKilled)
        _exit(3);
}

// The process ends as a library's exit() ends it: the manager is never deleted.
[[noreturn]] void ExitWhileLoopingSoundsPlay()
{
    std::atexit(&CheckTheSoundSystemEndedBeforeStaticsDie);
    new TSoundManager;
    // Streamed Ogg and IMA4 sounds, each kind with its own shared decoding state.
    auto* playing = new TSoundInstancePtr[2]{TSound::Get("sounds/long_mono.ogg", true)->Play(true),
                                             TSound::Get("sounds/blip.caf", true)->Play(true)};
    const bool started = playing[0] && playing[1] && TSoundManager::GetInstance()->GetInstanceCount() == 2;
    // The sound thread feeds them before the process ends.
    std::this_thread::sleep_for(kSoundThreadWakeUps);
    // The leak check at exit stops every thread, and one caught writing a sanitizer report then
    // never finishes it: checked now, it is not done again at exit.
    OX_SOUND_EXIT_LEAK_CHECK_NOW();
    std::exit(started ? 0 : 2);
}

class SoundExitTest : public SoundFilesTest
{
};

TEST_F(SoundExitTest, ExitWhileLoopingSoundsPlayStopsTheSoundThreadBeforeStaticsDie)
{
    // A fresh process: nothing of the sound system exists before the statement runs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWhileLoopingSoundsPlay(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace VT51::test
