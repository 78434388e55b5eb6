/*
 * Checks a recursive lock with time-outs: its depth and owner, its messages, and that it keeps
 * other threads out. Since the thread that holds the lock can take it again, exclusion is always
 * tried from a second thread, either by a single attempt or with a helper that holds the lock in
 * the background. Time-outs run on the platform clock, which one test replaces to stop time.
 * Messages are read through a TDebugCapture that must exist before the call that writes them.
 */
#include "ox/mutex.h"
#include "ox/oxos.h"
#include "support/debug_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

using VT51::TMutex;
using VT51::Testing::TDebugCapture;

namespace {

using Clock = std::chrono::steady_clock;

bool IsLowerHex(const std::string& text)
{
    // The search finds nothing wrong in an empty text, so emptiness is ruled out separately.
    return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Answers whether another thread could take the lock at once (it releases it again).
bool OtherThreadCanLock(TMutex& mutex)
{
    // A plain bool is enough: the other thread writes it, and it is read only after the join.
    bool locked = false;
    std::thread other([&] {
        // A time-out of 0 makes one try, so a held lock gives false here instead of blocking the
        // test.
        locked = mutex.Lock(0);
        if (locked)
            mutex.Unlock();
    });
    other.join();
    return locked;
}

// Holds a mutex on another thread until Release is called.
class THolder
{
public:
    explicit THolder(TMutex& mutex)
        : mThread([this, &mutex] {
              mutex.Lock(-1);
              mHeld = true;
              while (!mRelease)
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              mutex.Unlock();
          })
    {
        // The constructor returns only once the lock is held, so a test may rely on it from its
        // next line on.
        while (!mHeld)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~THolder() { Release(); }

    void Release()
    {
        mRelease = true;
        // Release may be called by the test and again by the destructor; the second call finds
        // nothing left to join.
        if (mThread.joinable())
            mThread.join();
    }

private:
    std::atomic<bool> mHeld{false};
    std::atomic<bool> mRelease{false};
    // Declared last: members are initialised in this order, and the thread uses both flags as soon
    // as it starts.
    std::thread mThread;
};

TEST(MutexTest, NameIsBuiltFromItsDataAddress)
{
    TMutex a;
    TMutex b;
    const std::string name = a.GetName().get_utf8();
    // Twelve characters of prefix and eight hex digits.
    ASSERT_EQ(name.size(), 20u) << name;
    EXPECT_EQ(name.substr(0, 12), "VanTorMutex.");
    EXPECT_TRUE(IsLowerHex(name.substr(12))) << name;
    // Both mutexes are alive at once, so their data cannot share an address.
    EXPECT_STRNE(a.GetName().get_utf8(), b.GetName().get_utf8());
}

TEST(MutexTest, RecursiveLockCountsDepthAndOwner)
{
    TMutex mutex;
    ASSERT_TRUE(mutex.Lock(-1));
    ASSERT_TRUE(mutex.Lock(-1));
    EXPECT_EQ(mutex.GetLockDepth(), 2);
    EXPECT_EQ(mutex.GetOwner(), VT51::oxThreadId());
    EXPECT_TRUE(mutex.IsLockedByCallingThread());

    mutex.Unlock();
    EXPECT_EQ(mutex.GetLockDepth(), 1);
    // One Unlock against two Locks leaves a level, and the lock stays closed to others until that
    // is given back too.
    EXPECT_FALSE(OtherThreadCanLock(mutex));

    mutex.Unlock();
    EXPECT_EQ(mutex.GetLockDepth(), 0);
    EXPECT_FALSE(mutex.IsLockedByCallingThread());
    EXPECT_TRUE(OtherThreadCanLock(mutex));
}

TEST(MutexTest, OwnerIsTheLastLockingThreadAndSurvivesUnlock)
{
    TMutex mutex;
    int otherId = -1;
    std::thread other([&] {
        // Gives the new thread its id before that is read and before the lock records it as the
        // owner.
        VT51::oxSetThreadId();
        otherId = VT51::oxThreadId();
        mutex.Lock(-1);
        mutex.Unlock();
    });
    other.join();
    // Unlocking does not clear the owner, so GetOwner alone does not tell whether the lock is
    // held.
    EXPECT_EQ(mutex.GetOwner(), otherId);
    EXPECT_NE(otherId, VT51::oxThreadId());
    EXPECT_FALSE(mutex.IsLockedByCallingThread());
}

TEST(MutexTest, TimedLockGivesUpAfterTheTimeOutAndNamesTheMutex)
{
    TMutex mutex;
    THolder holder(mutex);
    TDebugCapture capture;

    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(mutex.Lock(100));
    const long long elapsed = MsSince(start);
    // One millisecond of slack, as MsSince drops fractions and uses another clock than the
    // time-out.
    EXPECT_GE(elapsed, 99);
    EXPECT_LT(elapsed, 1000);

    const std::string expected = std::string("Failed to lock TMutex ") + mutex.GetName().get_utf8() + ".";
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{expected});
    // A failed try must not add a level of its own.
    EXPECT_EQ(mutex.GetLockDepth(), 1); // the holder's level only
}

TEST(MutexTest, ZeroTimeOutMakesOneTry)
{
    TMutex mutex;
    THolder holder(mutex);
    TDebugCapture capture;

    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(mutex.Lock(0));
    EXPECT_LT(MsSince(start), 50);
    EXPECT_TRUE(capture.Contains("Failed to lock TMutex"));

    holder.Release();
    EXPECT_TRUE(mutex.Lock(0));
    mutex.Unlock();
}

TEST(MutexTest, TimedLockSucceedsWhenTheHolderLetsGoInTime)
{
    TMutex mutex;
    THolder holder(mutex);
    // Lets go after about 50 ms, far inside the 5000 ms allowed below, so the waiting Lock must
    // succeed well before its limit.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        holder.Release();
    });

    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(mutex.Lock(5000));
    EXPECT_LT(MsSince(start), 4000);
    EXPECT_EQ(mutex.GetLockDepth(), 1);
    mutex.Unlock();
    // Joined before the end of the test, since the thread still uses the holder and a joinable
    // std::thread must not be destroyed.
    releaser.join();
}

// Atomic because the waiting thread reads the time while the test moves it on.
std::atomic<uint32_t> sFrozenNow{0};
uint32_t FrozenClock()
{
    return sFrozenNow.load();
}

TEST(MutexTest, TimeOutIsMeasuredOnThePlatformClock)
{
    TMutex mutex;
    THolder holder(mutex);
    sFrozenNow = 1000;
    // Set once the holder has the lock and before the waiter starts, so the whole wait runs on the
    // stopped clock.
    VT51::oxSetTimeSource(&FrozenClock);

    std::atomic<bool> done{false};
    bool locked = true;
    std::thread waiter([&] {
        locked = mutex.Lock(100);
        done = true;
    });
    // Longer in real time than the 100 ms time-out; a wait measured on the system clock would have
    // ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_FALSE(done) << "platform time has not moved, so the time-out has not passed";

    // Set up before the clock moves, or the waiter's message could come out before anything
    // captures it.
    TDebugCapture capture;
    // Exactly the time-out has passed, 1100 - 1000 = 100, and that is already enough to end the
    // wait.
    sFrozenNow = 1000 + 100;
    waiter.join();
    // Only after the join, because the waiter reads the clock until it gives up. Left in place,
    // the stopped clock would reach later tests.
    VT51::oxSetTimeSource(nullptr);
    EXPECT_FALSE(locked);
    EXPECT_TRUE(capture.Contains("Failed to lock TMutex"));
}

TEST(MutexTest, UnlockWithoutLockWritesALineAndChangesNothing)
{
    TMutex mutex;
    TDebugCapture capture;
    mutex.Unlock();

    const std::vector<std::string> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string head = std::string("Attempt to unlock ") + mutex.GetName().get_utf8() + " by TMutexData 0x";
    const std::string tail = " that does not have lock.";
    // Between head and tail stand exactly eight hex digits, whatever the address is.
    ASSERT_EQ(lines[0].size(), head.size() + 8 + tail.size()) << lines[0];
    EXPECT_EQ(lines[0].substr(0, head.size()), head);
    EXPECT_TRUE(IsLowerHex(lines[0].substr(head.size(), 8))) << lines[0];
    EXPECT_EQ(lines[0].substr(head.size() + 8), tail);
    EXPECT_EQ(mutex.GetLockDepth(), 0);

    // Had the stray Unlock counted down to -1, this Lock would bring the depth to 0 and not to 1.
    ASSERT_TRUE(mutex.Lock(0));
    EXPECT_EQ(mutex.GetLockDepth(), 1);
    mutex.Unlock();
    EXPECT_TRUE(OtherThreadCanLock(mutex));
}

TEST(MutexTest, UnlockByAThreadThatDoesNotHoldTheLockIsRefused)
{
    TMutex mutex;
    ASSERT_TRUE(mutex.Lock(-1));
    TDebugCapture capture;
    std::thread intruder([&] { mutex.Unlock(); });
    intruder.join();

    // The message differs from the one for a lock nobody holds: here the depth is 1, but the
    // calling thread is not the holder.
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"TMutex::Unlock : Failed with error code Mutex not locked(1)"});
    EXPECT_EQ(mutex.GetLockDepth(), 1);
    EXPECT_TRUE(mutex.IsLockedByCallingThread());
    EXPECT_FALSE(OtherThreadCanLock(mutex));
    mutex.Unlock();
    EXPECT_TRUE(OtherThreadCanLock(mutex));
}

TEST(MutexTest, HolderCanGiveUpEveryLevelAndTakeThemBack)
{
    // What a caller does while it waits for another thread that needs the same lock.
    TMutex mutex;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(mutex.Lock(-1));

    ASSERT_TRUE(mutex.IsLockedByCallingThread());
    // Read while the lock is still held, when no other thread can change the depth.
    const int levels = mutex.GetLockDepth();
    ASSERT_EQ(levels, 3);
    for (int i = 0; i < levels; ++i)
        mutex.Unlock();

    int depthSeenByOther = -1;
    std::thread other([&] {
        mutex.Lock(-1);
        depthSeenByOther = mutex.GetLockDepth();
        mutex.Unlock();
    });
    other.join();
    // The other thread sees only its own level. Had one of the three been kept, its Lock(-1) would
    // wait without end and the join with it.
    EXPECT_EQ(depthSeenByOther, 1);

    for (int i = 0; i < levels; ++i)
        ASSERT_TRUE(mutex.Lock(-1));
    EXPECT_EQ(mutex.GetLockDepth(), 3);
    EXPECT_FALSE(OtherThreadCanLock(mutex));
    for (int i = 0; i < levels; ++i)
        mutex.Unlock();
}

TEST(MutexTest, ExcludesOtherThreadsUnderContention)
{
    TMutex mutex;
    // A plain int on purpose: only the mutex keeps the increments apart. Four threads of 2000
    // rounds give 8000, and a lost update would show as less.
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i)
            {
                mutex.Lock(-1);
                // The second level checks that the first Unlock of each round does not let another
                // thread in early.
                mutex.Lock(-1);
                ++counter;
                mutex.Unlock();
                mutex.Unlock();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 8000);
    EXPECT_EQ(mutex.GetLockDepth(), 0);
}

} // namespace
