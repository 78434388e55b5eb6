/*
 * Checks when a timed task becomes ready, how often one pass runs its Animate and when it is due
 * next. Each test moves a fake platform time by hand, so the expected numbers are exact. The time
 * must be set before SetDelay, which counts the delay from the current time. Animate's work is a
 * callback, so a test can pause or end the task from inside a run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ox/task.h"
#include "support/fake_time.h"

namespace VT51 {
namespace {

using Testing::TFakeTime;

// Counts its runs; what Animate does beyond that is up to each test.
class TCountingTask : public TAnimTask
{
public:
    using TAnimTask::TAnimTask;
    using TAnimTask::SetDrawPass;
    bool Animate() override
    {
        // Counted before the callback, so a callback that reads runs sees the number of the run it
        // is in; the test that pauses on the second run relies on this.
        ++runs;
        return onAnimate ? onAnimate() : true;
    }
    int runs = 0;
    std::function<bool()> onAnimate;
};

// Runs one update pass over the task alone, as its list would.
void UpdatePass(TAnimTask& task)
{
    if (task.Ready(TTask::kUpdate))
    {
        // One DoTask call may run Animate several times (kRepeatCatchUp). A failed assertion
        // leaves only this helper; the calling test goes on.
        ASSERT_TRUE(task.DoTask());
    }
}

struct TLateCase
{
    TAnimTask::ERepeatType type;
    uint32_t passAt; // the task (delay 100) is due at 100
    int expectedRuns;
    int32_t expectedUntilReady; // measured at passAt
};

class AnimTaskLateTest : public ::testing::TestWithParam<TLateCase>
{
};

TEST_P(AnimTaskLateTest, RunsAndReschedulesByRepeatType)
{
    const TLateCase& c = GetParam();
    TFakeTime time(0);
    TCountingTask task;
    task.SetDelay(100, c.type);
    time.Set(99);
    EXPECT_FALSE(task.Ready(TTask::kUpdate));
    time.Set(c.passAt);
    UpdatePass(task);
    EXPECT_EQ(task.runs, c.expectedRuns);
    // Time still stands at passAt, so this is the new due time minus passAt: at 450 the fixed rate
    // is due at 200, giving -250, and catch-up at 500, giving 50. Negative means overdue, 0 due
    // right now.
    EXPECT_EQ(task.GetTimeUntilReady(), c.expectedUntilReady);
}

INSTANTIATE_TEST_SUITE_P(
    RepeatTypes, AnimTaskLateTest,
    ::testing::Values(
        // 350 ms late
        TLateCase{TAnimTask::kRepeatEveryPass, 450, 1, -350}, // due time unchanged: due every pass
        TLateCase{TAnimTask::kRepeatFromNow, 450, 1, 100},    // a delay after the run
        TLateCase{TAnimTask::kRepeatFixedRate, 450, 1, -250}, // a delay after the previous due time
        TLateCase{TAnimTask::kRepeatCatchUp, 450, 4, 50},     // runs for 100, 200, 300 and 400 in one pass
        // 1500 ms late: every type runs once and is next due a full delay after now
        TLateCase{TAnimTask::kRepeatEveryPass, 1600, 1, 0}, TLateCase{TAnimTask::kRepeatFromNow, 1600, 1, 100},
        TLateCase{TAnimTask::kRepeatFixedRate, 1600, 1, 100}, TLateCase{TAnimTask::kRepeatCatchUp, 1600, 1, 100}));

TEST(AnimTaskTest, NewTaskIsDueAtOnceAndFixedRateRunsEveryDelay)
{
    TFakeTime time(5000);
    TCountingTask task;
    EXPECT_TRUE(task.Ready(TTask::kUpdate));
    EXPECT_FALSE(task.Ready(TTask::kDraw)) << "the draw pass is opt-in";
    task.SetDelay(500, TAnimTask::kRepeatFixedRate);
    // Due at 5500 and, after that run, at 6000; the passes at 5499, 5700 and 5999 find the task
    // not ready.
    for (uint32_t at : {5499u, 5500u, 5700u, 5999u, 6000u})
    {
        time.Set(at);
        UpdatePass(task);
    }
    EXPECT_EQ(task.runs, 2);
}

TEST(AnimTaskTest, PausedTaskIsNeverReadyUntilSetDelayRestartsItFromNow)
{
    TFakeTime time(100);
    TCountingTask task;
    task.SetDrawPass(true);
    task.SetDelay(50, TAnimTask::kRepeatFixedRate);
    task.Pause();
    time.Set(10000);
    EXPECT_EQ(task.GetTimeUntilReady(), -1);
    EXPECT_FALSE(task.Ready(TTask::kUpdate));
    EXPECT_FALSE(task.Ready(TTask::kDraw)) << "Pause also leaves the draw pass";
    for (auto type : {TAnimTask::kRepeatEveryPass, TAnimTask::kRepeatFromNow, TAnimTask::kRepeatFixedRate,
                      TAnimTask::kRepeatCatchUp})
    {
        // The SetDelay of the previous round woke the task, so each type needs a fresh pause to
        // start from.
        task.Pause();
        task.SetDelay(300, type);
        EXPECT_EQ(task.GetTimeUntilReady(), 300) << "repeat type " << type;
    }
}

TEST(AnimTaskTest, RunsOnItsClockAndKeepsTheRemainingTimeWhenTheClockChanges)
{
    TFakeTime time(0);
    auto first = TClock::Create();
    first->Start();
    time.Advance(1000);
    TCountingTask task(first);
    task.SetDelay(100, TAnimTask::kRepeatFixedRate);
    // The clock stops at 1000 with the task due at 1100 on it, so the 5000 ms of platform time
    // that follow don't bring it closer.
    first->Pause();
    time.Advance(5000);
    EXPECT_FALSE(task.Ready(TTask::kUpdate)) << "a paused clock holds its tasks";

    auto second = TClock::Create();
    second->Start();
    // Set after Start, because the first Start puts a new clock back to 0.
    second->SetTime(7000);
    // The 100 ms left on the first clock carry over, which makes the task due at 7100 on this one.
    task.SetClock(second);
    EXPECT_EQ(task.GetTimeUntilReady(), 100);
    time.Advance(100);
    EXPECT_TRUE(task.Ready(TTask::kUpdate));

    task.SetClock(nullptr); // back on platform time
    EXPECT_EQ(task.GetTime(), time.Now());
    EXPECT_EQ(task.GetTimeUntilReady(), 0);
}

TEST(AnimTaskTest, CatchUpWithoutDelayRunsOnceInsteadOfForever)
{
    TFakeTime time(0);
    TCountingTask task;
    // With no delay the due time never moves past now, so repeating until it does would never end.
    task.SetDelay(0, TAnimTask::kRepeatCatchUp);
    time.Set(500);
    UpdatePass(task);
    EXPECT_EQ(task.runs, 1);
}

TEST(AnimTaskTest, CatchUpStopsWhenAnimatePausesTheTask)
{
    TFakeTime time(0);
    TCountingTask task;
    task.SetDelay(100, TAnimTask::kRepeatCatchUp);
    task.onAnimate = [&task] {
        // Due times 100 to 900 have all passed, yet the pause in the second run must end the
        // catching up at once.
        if (task.runs == 2)
            task.Pause();
        return true;
    };
    time.Set(900);
    UpdatePass(task);
    EXPECT_EQ(task.runs, 2);
    EXPECT_EQ(task.GetTimeUntilReady(), -1);
}

TEST(AnimTaskTest, AnimateAnsweringFalseEndsTheTask)
{
    TFakeTime time(0);
    TCountingTask task;
    task.onAnimate = [] { return false; };
    // DoTask is called directly below, since UpdatePass asserts that it answers true.
    ASSERT_TRUE(task.Ready(TTask::kUpdate));
    EXPECT_FALSE(task.DoTask());
}

TEST(AnimTaskTest, DueTimesSurviveTheClockWrap)
{
    TFakeTime time(0xFFFFFFF0u);
    TCountingTask task;
    task.SetDelay(100, TAnimTask::kRepeatFixedRate); // due at 0x54 after the wrap
    time.Set(0x10);
    EXPECT_FALSE(task.Ready(TTask::kUpdate));
    // 16 ms up to the wrap and 16 after it are gone, so 68 of the 100 are left, which is 0x44.
    EXPECT_EQ(task.GetTimeUntilReady(), 0x44);
    time.Set(0x54);
    UpdatePass(task);
    EXPECT_EQ(task.runs, 1);
}

} // namespace
} // namespace VT51
