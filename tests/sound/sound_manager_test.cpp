// The sound manager with the audio library's silent output: call-backs, the system pause,
// volumes, pausing and killing by group, and the lifetime of instances.
#include <thread>

#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/soundmanager.h"
#include "sound_test_support.h"
#include "support/alloc_counter.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

// Plays real fixture sounds through a sound manager and watches what reaches a recording
// call-back. Each test gets its own manager; it plays sounds, then pumps frames so that queued
// notices are delivered on the main thread, and reads the recorded calls. A call with finished
// false announces a change to the next chained sound, one with true the end of the instance.
// Timings are real, so lower bounds allow for clock truncation and waits have generous limits.
struct TCall
{
    bool finished;
    uint32_t playedMs;
    std::thread::id thread;
};

// The played time counts whole milliseconds from the start: truncated at both ends, it may read
// one less than the time that really passed.
constexpr uint32_t kClockTruncationMs = 1;

// Keeps only a pointer to the list, so the vector must outlive the call-back; the tests declare it
// first. The list has no lock, which is fine only while notices come on the thread that reads it.
class TRecordingCallBack : public TSoundCallBack
{
public:
    explicit TRecordingCallBack(std::vector<TCall>* calls) : mCalls(calls) {}
    void OnComplete(const TSoundInstancePtr& instance, bool finished) override
    {
        // The played time is read at the moment of the call, so a notice that comes too early
        // shows up as a number that is too small.
        mCalls->push_back({finished, instance->GetPlayedTime(), std::this_thread::get_id()});
    }

private:
    std::vector<TCall>* mCalls;
};

class SoundManagerTest : public SoundFilesTest
{
protected:
    void SetUp() override
    {
        SoundFilesTest::SetUp();
        // Made after the base fixture is set up and released before it is torn down, so the
        // manager never outlives what the base provides.
        mManager = std::make_unique<TSoundManager>();
    }
    void TearDown() override
    {
        mManager.reset();
        // The setting is shared by the process, so it is reset here even when the test that turned
        // it on stops early.
        TPlatform::SetConfig("warnondeadsound", "0");
        SoundFilesTest::TearDown();
    }
    // Keeps pumping frames for a while.
    static void PumpFor(uint32_t ms)
    {
        // The condition never holds, so pumping goes on for the whole time.
        PumpFramesUntil([] { return false; }, ms);
    }

    std::unique_ptr<TSoundManager> mManager;
};

TEST_F(SoundManagerTest, CompletionCallBackFiresOnceOnTheMainThreadAfterTheLength)
{
    std::vector<TCall> calls;
    TRecordingCallBack callBack(&calls);
    TSoundPtr sound = TSound::Get("sounds/short_mono.ogg");
    TSoundInstancePtr instance = sound->Play();
    ASSERT_TRUE(instance);
    instance->SetCallBack(&callBack);
    ASSERT_TRUE(PumpFramesUntil([&] { return !calls.empty(); }, 3000));
    // Goes on well after the first notice, so that a second one would have time to arrive.
    PumpFor(700);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].finished);
    // The tolerance is added to the left side because the values are unsigned: a reading of 749
    // passes, 748 does not.
    EXPECT_GE(calls[0].playedMs + kClockTruncationMs, 750u);
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
    // The test still holds the instance here, so the count drops because the manager lets go of
    // it, not because it was destroyed.
    EXPECT_TRUE(PumpFramesUntil([&] { return mManager->GetInstanceCount() == 0; }, 2000));
}

TEST_F(SoundManagerTest, CompletionNoticesWaitingForTheirTimeAllocateNothing)
{
    // A finished sound's notice waits on the queue, passed over on every frame, until the
    // instance has played its length: hundreds of passes, none of which touches the heap.
    std::vector<TCall> calls;
    TRecordingCallBack callBack(&calls);
    TSoundInstancePtr instance = TSound::Get("sounds/short_mono.ogg")->Play();
    ASSERT_TRUE(instance);
    // The last value puts the notice far in the future, so none of the passes below may deliver
    // it.
    mManager->CallOnNextUpdate({instance, &callBack, 1000000});
    // One pass outside the counted block, so anything set up on first use is not charged to the
    // 500 passes.
    mManager->CallQueuedCallbacks();
    size_t allocations = 0;
    {
        TAllocationCount count;
        for (int pass = 0; pass < 500; ++pass)
            mManager->CallQueuedCallbacks();
        // Read inside the block, before the assertion macros run, as these may allocate
        // themselves.
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(calls.empty());
    // The notice is still queued and points to a local call-back, so the manager must drop it
    // before that object goes out of scope.
    mManager->ForgetCallBack(&callBack);
}

TEST_F(SoundManagerTest, ChainedSoundOfAnotherFormatAnnouncesItselfAndCompletesAfterBoth)
{
    // Longer than the two blocks queued at the start, so the change happens while playing.
    Testing::RegisterSoundFile("sounds/long_stereo.ogg",
                               Testing::EncodeOgg(Testing::MakeSine(44100, 2, 2.0, 330), 2, 44100));
    std::vector<TCall> calls;
    TRecordingCallBack callBack(&calls);
    TSoundPtr first = TSound::Get("sounds/long_stereo.ogg", true);
    TSoundPtr second = TSound::Get("sounds/blip", true);
    TSoundInstancePtr instance = first->Play();
    instance->SetCallBack(&callBack);
    instance->AddNextSound(second);
    // The first sound still has data to be read, so the added one waits its turn and is not yet
    // current.
    EXPECT_EQ(instance->GetSound(), first);
    ASSERT_TRUE(PumpFramesUntil([&] { return calls.size() >= 2; }, 5000));
    EXPECT_FALSE(calls[0].finished);
    EXPECT_TRUE(calls[1].finished);
    // The played time runs on across the change: about 2000 ms for the first sound and 502 for the
    // second, and it does not restart with the second.
    EXPECT_GE(calls[1].playedMs + kClockTruncationMs,
              uint32_t((first->GetSoundLength() + second->GetSoundLength()) * 1000));
    EXPECT_EQ(instance->GetSound(), second);
}

TEST_F(SoundManagerTest, NextSoundAddedAfterEverythingWasReadBecomesCurrent)
{
    std::vector<TCall> calls;
    TRecordingCallBack callBack(&calls);
    TSoundPtr first = TSound::Get("sounds/blip", true);
    TSoundPtr second = TSound::Get("sounds/short_mono.ogg", true);
    TSoundInstancePtr instance = first->Play(); // read whole at once
    instance->AddNextSound(second);
    // Nothing of the first sound is left to read, so the next one takes over inside AddNextSound,
    // before any frame is pumped.
    EXPECT_EQ(instance->GetSound(), second);
    instance->SetCallBack(&callBack);
    ASSERT_TRUE(PumpFramesUntil([&] { return !calls.empty(); }, 4000));
    // The change happened before the call-back was set, so the first call recorded is already the
    // final one.
    EXPECT_TRUE(calls[0].finished);
    EXPECT_GE(calls[0].playedMs + kClockTruncationMs,
              uint32_t((first->GetSoundLength() + second->GetSoundLength()) * 1000));
}

TEST_F(SoundManagerTest, DestroyedCallBackIsNeverCalled)
{
    std::vector<TCall> calls;
    auto callBack = std::make_unique<TRecordingCallBack>(&calls);
    TSoundInstancePtr instance = TSound::Get("sounds/blip")->Play();
    // The short sound was read whole at once, so its notice is queued right away.
    instance->SetCallBack(callBack.get());
    // Destroyed while its notice is queued and before a frame is pumped: the dangerous moment, as
    // the queue would otherwise keep a dangling pointer.
    callBack.reset();
    // More than twice the 502 ms of the sound, so the notice would have come due.
    PumpFor(1200);
    EXPECT_TRUE(calls.empty());
    // The instance must lose its pointer too, not just the queue.
    EXPECT_EQ(instance->GetCallBack(), nullptr);
}

TEST_F(SoundManagerTest, InstanceStartedDuringTheSystemPausePlaysWhenItEnds)
{
    std::vector<TCall> calls;
    TRecordingCallBack callBack(&calls);
    mManager->SystemPause(true);
    TSoundInstancePtr instance = TSound::Get("sounds/blip")->Play();
    ASSERT_TRUE(instance);
    instance->SetCallBack(&callBack);
    // Longer than the sound itself, so an instance that ran on silently during the pause would
    // have finished by now.
    PumpFor(700);
    EXPECT_TRUE(calls.empty());
    // The played time stands still during the pause; otherwise the completion notice would come
    // too early once it ends.
    EXPECT_EQ(instance->GetPlayedTime(), 0u);
    EXPECT_FALSE(instance->IsDonePlaying());

    mManager->SystemPause(false);
    ASSERT_TRUE(PumpFramesUntil([&] { return !calls.empty(); }, 3000));
    EXPECT_TRUE(calls[0].finished);
    EXPECT_GE(calls[0].playedMs + kClockTruncationMs, 500u);
    EXPECT_TRUE(PumpFramesUntil([&] { return mManager->GetInstanceCount() == 0; }, 2000));
}

TEST_F(SoundManagerTest, InstancePausedDuringTheSystemPauseStaysPausedAfterIt)
{
    for (bool startedBefore : {true, false})
    {
        SCOPED_TRACE(startedBefore ? "started before the pause" : "started during the pause");
        TSoundInstancePtr instance;
        if (startedBefore)
            instance = TSound::Get("sounds/long_mono.ogg")->Play();
        mManager->SystemPause(true);
        if (!startedBefore)
            instance = TSound::Get("sounds/long_mono.ogg")->Play();
        // The instance is already silent because of the system pause, so its own pause has to be
        // remembered separately or lifting the system pause would start it.
        instance->Pause(true);
        mManager->SystemPause(false);
        EXPECT_TRUE(instance->IsPaused());
        // Read after the system pause is lifted, so the equality below proves that the instance
        // itself stands still.
        uint32_t played = instance->GetPlayedTime();
        PumpFor(400);
        EXPECT_EQ(instance->GetPlayedTime(), played);
        instance->Pause(false);
        PumpFor(400);
        // Only half of the 400 ms pumped is demanded, which leaves room for a slow start on a busy
        // machine.
        EXPECT_GT(instance->GetPlayedTime(), played + 200);
        // Ends the long sound so that it does not play on into the next round.
        instance->Kill();
    }
}

TEST_F(SoundManagerTest, VolumesSetDuringTheSystemPauseAreKept)
{
    // Set before the pause, while the other two are set during it; both kinds must survive its
    // end.
    mManager->SetTypeVolume(1, 0.5f);
    mManager->SystemPause(true);
    mManager->SetVolume(0.25f);
    mManager->SetTypeVolume(2, 0.1f);
    mManager->SystemPause(false);
    EXPECT_FLOAT_EQ(mManager->GetVolume(-1), 0.25f);
    // A group's volume is multiplied by the overall one: 0.25 * 0.5 = 0.125, and 0.25 * 0.1 =
    // 0.025 for group 2. Group 5 was never set and counts as 1, which leaves 0.25. The argument -1
    // asks for the overall volume alone.
    EXPECT_FLOAT_EQ(mManager->GetVolume(1), 0.125f);
    EXPECT_FLOAT_EQ(mManager->GetVolume(2), 0.025f);
    EXPECT_FLOAT_EQ(mManager->GetVolume(5), 0.25f);
    EXPECT_FLOAT_EQ(mManager->GetVolumeForSoundGroup(5), 0.25f);
}

TEST_F(SoundManagerTest, PauseAndKillByGroup)
{
    TSoundInstancePtr effect = TSound::Get("sounds/blip?group=0")->Play(true);
    TSoundInstancePtr music = TSound::Get("sounds/blip?group=1")->Play(true);
    TSoundInstancePtr other = TSound::Get("sounds/blip?group=0,x")->Play(true);
    // Paused on its own, to show below that resuming all groups also resumes an instance that no
    // group pause had stopped.
    other->Pause(true);

    mManager->PauseAllSounds(true, 1);
    EXPECT_TRUE(music->IsPaused());
    EXPECT_FALSE(effect->IsPaused());
    // The value -1 stands for all groups, here and in KillAllSounds.
    mManager->PauseAllSounds(false, -1);
    EXPECT_FALSE(music->IsPaused());
    EXPECT_FALSE(other->IsPaused());

    // Looping instances never end by themselves.
    PumpFor(900);
    // After 900 ms a sound of about 502 ms would have ended without looping.
    EXPECT_EQ(mManager->GetInstanceCount(), 3u);

    mManager->KillAllSounds(1);
    // The count drops inside the call: a kill without a fade needs no frame to be pumped.
    EXPECT_EQ(mManager->GetInstanceCount(), 2u);
    EXPECT_TRUE(music->IsKilled());
    EXPECT_TRUE(music->IsDonePlaying());
    mManager->KillAllSounds(-1);
    EXPECT_EQ(mManager->GetInstanceCount(), 0u);
    EXPECT_TRUE(effect->IsDonePlaying());
}

TEST_F(SoundManagerTest, PauseRequestsAndKilledInstances)
{
    TSoundInstancePtr instance = TSound::Get("sounds/long_mono.ogg")->Play();
    instance->Pause(false); // resuming a playing instance does nothing
    EXPECT_FALSE(instance->IsPaused());
    instance->Pause(true);
    // Pausing twice must be harmless and leave the instance paused.
    instance->Pause(true);
    EXPECT_TRUE(instance->IsPaused());
    instance->Pause(false);

    // A kill with a long fade still plays; a pause request then stops it at once.
    instance->Kill(2.0f);
    EXPECT_FALSE(instance->IsDonePlaying());
    // A paused instance could not go on with its fade, so the request ends it instead of leaving
    // it half killed.
    instance->Pause(true);
    EXPECT_TRUE(instance->IsDonePlaying());
    // The limit of one second is shorter than the two-second fade, so a fade that simply ran out
    // could not pass.
    EXPECT_TRUE(PumpFramesUntil([&] { return mManager->GetInstanceCount() == 0; }, 1000));
}

TEST_F(SoundManagerTest, WarnOnDeadSoundStopsOnlyNonEffectInstancesWhoseSoundIsGone)
{
    TPlatform::SetConfig("warnondeadsound", "1");
    Testing::TDebugCapture capture;
    // The sound returned by Get is a temporary and no asset manager shares it, so after this
    // statement the test holds the instance alone.
    TSoundInstancePtr music = TSound::Get("sounds/blip?group=1")->Play();
    TSoundInstancePtr effect = TSound::Get("sounds/blip?group=0")->Play();
    ASSERT_TRUE(music && effect);
    // Both sounds were read whole at Play and nobody holds them any more.
    EXPECT_FALSE(music->GetSound());
    // The check runs as frames are pumped, not at Play, so the kill needs a short wait.
    ASSERT_TRUE(PumpFramesUntil([&] { return music->IsKilled(); }, 1000));
    EXPECT_TRUE(capture.Contains("::IsDonePlaying() notices no owner - calls Kill."));
    // Group 0 is the effects group and is exempt: a short effect may outlive its sound without a
    // warning.
    EXPECT_FALSE(effect->IsKilled());
}

} // namespace
} // namespace VT51::test
