/*
 * Checks the small integer ids the engine gives its threads. A static initialiser takes the main
 * thread's id and then the first thread's, and keeps both in sStartUpIds, because the ids are
 * counted for the whole process and a test could no longer tell which thread came first. The tests
 * then compare that record with ids read later.
 */
#include "ox/oxos.h"
#include "ox/thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// Records the engine id its thread was given.
class TIdRecorder : public VT51::TThread
{
public:
    // Joins here because Task writes mId, which is destroyed before the base destructor runs.
    ~TIdRecorder() override { KillThreadAndWait(); }
    std::atomic<int> mId{-1};

protected:
    void Task(const std::atomic<bool>*) override { mId = VT51::oxThreadId(); }
};

struct TStartUpIds
{
    int mainBefore;
    int main;
    int firstThread;
};

// Start-up order of the engine, before any test can start a thread: the main thread takes
// its id first, then the first thread is started.
TStartUpIds RecordStartUpIds()
{
    TStartUpIds ids{};
    ids.mainBefore = VT51::oxThreadId();
    VT51::oxSetThreadId();
    ids.main = VT51::oxThreadId();
    TIdRecorder first;
    first.StartTask();
    // The join has to come before the read, as mId may still be -1 until Task has stored its id.
    first.KillThreadAndWait();
    ids.firstThread = first.mId;
    return ids;
}

const TStartUpIds sStartUpIds = RecordStartUpIds();

TEST(ThreadIdTest, MainThreadIsZeroAndTheFirstThreadOne)
{
    EXPECT_EQ(sStartUpIds.mainBefore, 0);
    EXPECT_EQ(sStartUpIds.main, 0);
    EXPECT_EQ(sStartUpIds.firstThread, 1);
    EXPECT_EQ(VT51::oxThreadId(), 0);
}

TEST(ThreadIdTest, AThreadKeepsTheIdItWasGiven)
{
    VT51::oxSetThreadId();
    EXPECT_EQ(VT51::oxThreadId(), 0) << "the main thread stays 0 after a second start-up";
    int first = -1, second = -1;
    std::thread worker([&] {
        VT51::oxSetThreadId();
        first = VT51::oxThreadId();
        VT51::oxSetThreadId();
        second = VT51::oxThreadId();
    });
    worker.join();
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, second);
}

TEST(ThreadIdTest, ThreadWithoutAnIdReadsZero)
{
    int id = -1;
    std::thread plain([&] { id = VT51::oxThreadId(); });
    plain.join();
    EXPECT_EQ(id, 0);
}

TEST(ThreadIdTest, ThreadsStartedTogetherGetDistinctIds)
{
    constexpr int kThreads = 8;
    // Built at full size in one go: the atomic member makes the recorder impossible to copy or
    // move, so it cannot be pushed back.
    std::vector<TIdRecorder> threads(kThreads);
    for (TIdRecorder& thread : threads)
        ASSERT_EQ(thread.StartTask(), 0);
    std::vector<int> ids;
    for (TIdRecorder& thread : threads)
    {
        thread.KillThreadAndWait();
        ids.push_back(thread.mId);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
    // 0 belongs to the main thread and 1 went to the thread of RecordStartUpIds.
    EXPECT_GT(ids.front(), 1);
    // Eight different ids without a gap span 7, for example 3 to 10.
    EXPECT_EQ(ids.back() - ids.front(), kThreads - 1) << "consecutive: no id lost or given twice";
}

} // namespace
