/*
 * Exercises the engine's thread class, its counting semaphore and its thread-local slots with real
 * threads. The thread tests follow one cycle: StartTask, wait until the task shows that it runs,
 * then stop and join, after which the object can be started again. Tasks and tests share atomics,
 * and tests poll them with WaitFor instead of trusting a fixed delay.
 */
#include "ox/oxos.h"
#include "ox/thread.h"
#include "support/debug_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

using VT51::TOxSemaphore;
using VT51::TOxTLS;
using VT51::TThread;

namespace {

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The timeout counts polls of at least 1 ms each, so the default lasts 5 seconds or longer. The
// predicate gets one last try after the final sleep, and the result tells whether it ever held.
template <typename Predicate>
bool WaitFor(Predicate predicate, int timeoutMs = 5000)
{
    for (int waited = 0; waited < timeoutMs; ++waited)
    {
        if (predicate())
            return true;
        SleepMs(1);
    }
    return predicate();
}

// Polls the stop flag, counting its rounds.
class TPollingThread : public TThread
{
public:
    // The task uses the atomics below, so the thread must be joined before they are destroyed; the
    // base destructor would come too late for that.
    ~TPollingThread() override { KillThreadAndWait(); }

    std::atomic<int> mRuns{0};
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mSawStopFlag{false};

protected:
    void Task(const std::atomic<bool>* stop) override
    {
        ++mRuns;
        mRunning = true;
        while (!*stop)
            SleepMs(1);
        // Sampled inside the task, because the flag is cleared again once the thread is joined.
        mSawStopFlag = ExitRequested();
        mRunning = false;
    }
};

TEST(ThreadTest, StopFlagEndsTheTaskAndTheThreadCanRunAgain)
{
    TPollingThread thread;
    EXPECT_FALSE(thread.ExitRequested());

    for (int round = 1; round <= 2; ++round)
    {
        ASSERT_EQ(thread.StartTask(), 0);
        ASSERT_TRUE(WaitFor([&] { return thread.mRunning.load(); }));
        EXPECT_FALSE(thread.ExitRequested());

        thread.KillThreadAndWait();
        EXPECT_FALSE(thread.mRunning); // joined: the task has returned
        EXPECT_TRUE(thread.mSawStopFlag);
        EXPECT_FALSE(thread.ExitRequested()) << "the flag is cleared once the thread is joined";
        // The counter is never reset, so it equals the round number only if each StartTask ran the
        // task exactly once.
        EXPECT_EQ(thread.mRuns, round);
    }
}

TEST(ThreadTest, RunningThreadIsNotStartedTwice)
{
    TPollingThread thread;
    ASSERT_EQ(thread.StartTask(), 0);
    ASSERT_TRUE(WaitFor([&] { return thread.mRunning.load(); }));

    VT51::Testing::TDebugCapture capture;
    // EBUSY is returned to the caller and one debug line is written, while the running task
    // carries on undisturbed.
    EXPECT_EQ(thread.StartTask(), EBUSY);
    EXPECT_EQ(capture.Lines().size(), 1u);
    thread.KillThreadAndWait();
    EXPECT_EQ(thread.mRuns, 1);
}

TEST(ThreadTest, StoppingAThreadThatNeverRanLeavesItReady)
{
    TPollingThread thread;
    thread.KillThreadAndWait();
    EXPECT_FALSE(thread.ExitRequested());
    ASSERT_EQ(thread.StartTask(), 0);
    // The test ends with the task still polling; the destructor of TPollingThread stops and joins
    // it.
    ASSERT_TRUE(WaitFor([&] { return thread.mRunning.load(); }));
}

// These live outside the thread object because sSlowTaskFinished is read after the object has been
// deleted.
std::atomic<bool> sSlowTaskStarted{false};
std::atomic<bool> sSlowTaskFinished{false};

// Takes a while to wind down after the flag is set and keeps no state of its own, so the
// base destructor alone stops it.
class TSlowToStopThread : public TThread
{
protected:
    void Task(const std::atomic<bool>* stop) override
    {
        sSlowTaskStarted = true;
        while (!*stop)
            SleepMs(1);
        // Keeps the thread alive well after the flag is set, so a destructor that did not wait
        // would return while sSlowTaskFinished is still false.
        SleepMs(100);
        sSlowTaskFinished = true;
    }
};

TEST(ThreadTest, DestructorReturnsOnlyAfterTheThreadHasEnded)
{
    sSlowTaskStarted = false;
    sSlowTaskFinished = false;
    auto* thread = new TSlowToStopThread;
    ASSERT_EQ(thread->StartTask(TThread::kPriorityHigh), 0);
    ASSERT_TRUE(WaitFor([] { return sSlowTaskStarted.load(); }));

    delete thread;
    EXPECT_TRUE(sSlowTaskFinished);
}

TEST(SemaphoreTest, AcquireWaitsForARelease)
{
    TOxSemaphore semaphore;
    std::atomic<bool> acquired{false};
    std::thread waiter([&] {
        semaphore.Acquire();
        acquired = true;
    });
    // Gives the waiter time to pass Acquire if it wrongly could; the check after it can only catch
    // that, not prove that the waiter is already blocked.
    SleepMs(50);
    EXPECT_FALSE(acquired);
    semaphore.Release();
    waiter.join();
    EXPECT_TRUE(acquired);
}

TEST(SemaphoreTest, CountsEveryRelease)
{
    TOxSemaphore semaphore;
    constexpr int kItems = 500;
    std::atomic<int> consumed{0};
    std::vector<std::thread> consumers;
    for (int c = 0; c < 3; ++c)
        consumers.emplace_back([&] {
            while (true)
            {
                semaphore.Acquire();
                // fetch_add answers the old count, so the consumer that takes item 500 sees 499 +
                // 1 and leaves. The other two stay blocked in Acquire.
                if (consumed.fetch_add(1) + 1 >= kItems)
                    return;
            }
        });
    for (int i = 0; i < kItems; ++i)
        semaphore.Release();
    // Wake the consumers that are still waiting after the last item was taken.
    ASSERT_TRUE(WaitFor([&] { return consumed.load() >= kItems; }));
    // One release per consumer is enough whichever of them has left already. The two still waiting
    // raise the count to 501 and 502, and the third release stays unused.
    for (int c = 0; c < 3; ++c)
        semaphore.Release();
    for (std::thread& consumer : consumers)
        consumer.join();
    // The wake-up releases are counted as well, hence at least kItems and not exactly.
    EXPECT_GE(consumed.load(), kItems);
}

TEST(ThreadLocalSlotTest, EachThreadSeesItsOwnValue)
{
    TOxTLS first;
    TOxTLS second;
    EXPECT_EQ(first.GetValue(), 0);
    first.SetValue(-7);
    second.SetValue(42);

    // Starts at a value the slot is not expected to give, so a thread that never stored its
    // reading would show up.
    int firstSeenByOther = -1;
    int secondAfterOwnSet = -1;
    std::thread other([&] {
        firstSeenByOther = first.GetValue();
        second.SetValue(99);
        secondAfterOwnSet = second.GetValue();
    });
    other.join();

    EXPECT_EQ(firstSeenByOther, 0);
    EXPECT_EQ(secondAfterOwnSet, 99);
    EXPECT_EQ(first.GetValue(), -7);
    EXPECT_EQ(second.GetValue(), 42);
}

TEST(ThreadLocalSlotTest, HoldsAPointerPerThread)
{
    TOxTLS slot;
    EXPECT_EQ(slot.GetPointer(), nullptr);
    int mine = 0;
    slot.SetPointer(&mine);

    // Starts as the main thread's pointer, so the null seen below must come from the other
    // thread's own read.
    void* seenByOther = &mine;
    std::thread other([&] { seenByOther = slot.GetPointer(); });
    other.join();

    EXPECT_EQ(seenByOther, nullptr);
    EXPECT_EQ(slot.GetPointer(), &mine);
}

} // namespace
