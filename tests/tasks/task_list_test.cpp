/*
 * Checks in which order a task list runs its tasks, and who owns and deletes them when they quit,
 * are orphaned or are destroyed in the middle of a pass. Probe tasks write their runs and
 * deletions to one log, so a single comparison shows both what happened and when. The list owns a
 * task from AdoptTask until OrphanTask hands it back, after which the test deletes it. The last
 * test does the same with a timed task on its own clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ox/task.h"

namespace VT51 {
namespace {

// Writes its name to a shared log each time it works and "~name" when deleted; its work is a test's lambda.
class TProbeTask : public TTask
{
public:
    // The log is held by reference and written to by the destructor, so it must outlive the task.
    TProbeTask(std::string name, std::vector<std::string>& log, std::function<bool()> work = nullptr)
        : mName(std::move(name)), mLog(log), mWork(std::move(work))
    {
    }
    ~TProbeTask() override { mLog.push_back("~" + mName); }
    bool Ready(ETaskContext context) override { return context == kUpdate || drawToo; }
    bool DoTask() override
    {
        // Logged before the work, so whatever the work causes comes after the name in the log.
        mLog.push_back(mName);
        return mWork ? mWork() : true;
    }
    bool drawToo = false;

private:
    std::string mName;
    std::vector<std::string>& mLog;
    std::function<bool()> mWork;
};

using TLog = std::vector<std::string>;

class TaskListTest : public ::testing::Test
{
protected:
    // The pointer returned is only borrowed: the list deletes the task unless a test orphans it
    // first.
    TProbeTask* Adopt(const std::string& name, std::function<bool()> work = nullptr)
    {
        auto* task = new TProbeTask(name, log, std::move(work));
        EXPECT_TRUE(list.AdoptTask(task));
        return task;
    }
    TLog Pass(TTask::ETaskContext context = TTask::kUpdate)
    {
        // Each pass starts with an empty log, so the result holds just the runs and deletions of
        // that pass.
        log.clear();
        list.DoAll(context);
        return log;
    }

    // Declared before the list and so destroyed after it: the list's destructor deletes tasks that
    // still write here.
    TLog log;
    TTaskList list;
};

TEST_F(TaskListTest, RunsReadyTasksInOrderOfAdoption)
{
    Adopt("a");
    Adopt("b")->drawToo = true;
    Adopt("c");
    EXPECT_EQ(Pass(), (TLog{"a", "b", "c"}));
    EXPECT_EQ(Pass(TTask::kDraw), (TLog{"b"}));
}

TEST_F(TaskListTest, TaskAnsweringFalseIsDeletedInThatPassAndNeverRunAgain)
{
    Adopt("a");
    Adopt("quitter", [] { return false; });
    Adopt("c");
    // "~quitter" stands before "c": the task is deleted as soon as it answers false, not at the
    // end of the pass.
    EXPECT_EQ(Pass(), (TLog{"a", "quitter", "~quitter", "c"}));
    EXPECT_EQ(Pass(), (TLog{"a", "c"}));
    EXPECT_EQ(list.Size(), 2);
}

TEST_F(TaskListTest, LastTaskAnsweringFalseEndsThePass)
{
    Adopt("a");
    Adopt("quitter", [] { return false; });
    EXPECT_EQ(Pass(), (TLog{"a", "quitter", "~quitter"}));
    EXPECT_EQ(list.Size(), 1);
}

TEST_F(TaskListTest, TaskOrphaningItselfStaysAliveAndLeavesAfterThePass)
{
    TProbeTask* self = nullptr;
    // Captured by reference, because self is set only once Adopt returns. OrphanTask's true
    // becomes the task's answer, so the list doesn't take it for a finished task and delete it.
    self = Adopt("self", [&] { return list.OrphanTask(self); });
    Adopt("b");
    EXPECT_EQ(Pass(), (TLog{"self", "b"}));
    EXPECT_EQ(list.Size(), 1);
    EXPECT_FALSE(list.OrphanTask(self)) << "no longer in the list";
    EXPECT_EQ(Pass(), (TLog{"b"}));
    delete self;
}

TEST_F(TaskListTest, TaskOrphanedDuringAPassIsNotRunAgainInIt)
{
    TProbeTask* later = nullptr;
    Adopt("a", [&] {
        // The task is adopted after this one and would come up next in the same pass.
        list.OrphanTask(later);
        return true;
    });
    later = Adopt("later");
    Adopt("c");
    EXPECT_EQ(Pass(), (TLog{"a", "c"}));
    EXPECT_EQ(list.Size(), 2);
    delete later;
    EXPECT_EQ(Pass(), (TLog{"a", "c"}));
}

TEST_F(TaskListTest, DestroyAllDuringAPassLetsItFinishAndDeletesAfterwards)
{
    Adopt("a");
    Adopt("destroyer", [&] {
        list.DestroyAll();
        return true;
    });
    Adopt("c");
    // "c" never appears without the "~": it is deleted without having run. The deletions wait
    // until the destroyer's work has returned, so its lambda isn't destroyed while it runs.
    EXPECT_EQ(Pass(), (TLog{"a", "destroyer", "~a", "~destroyer", "~c"}));
    EXPECT_EQ(list.Size(), 0);
}

TEST_F(TaskListTest, DestroyAllThenOrphanDuringAPassHandsTheTaskBack)
{
    TProbeTask* keeper = nullptr;
    Adopt("destroyer", [&] {
        list.DestroyAll();
        // The deletion is still pending at this point, so the task can be taken out; it neither
        // runs nor gets deleted by the list.
        return list.OrphanTask(keeper);
    });
    keeper = Adopt("keeper");
    EXPECT_EQ(Pass(), (TLog{"destroyer", "~destroyer"}));
    EXPECT_EQ(list.Size(), 0);
    delete keeper;
}

TEST_F(TaskListTest, TasksAdoptedDuringAPassRunInItUnlessTheLastTaskAdoptedThem)
{
    bool adopted = false;
    Adopt("early", [&] {
        // Adopted once only, or each run would add another task.
        if (!adopted)
            Adopt("fromEarly");
        adopted = true;
        return true;
    });
    Adopt("last");
    EXPECT_EQ(Pass(), (TLog{"early", "last", "fromEarly"}));

    TLog otherLog; // outlives the list, whose tasks write to it when deleted
    TTaskList other;
    bool once = false;
    other.AdoptTask(new TProbeTask("only", otherLog, [&] {
        if (!once)
            other.AdoptTask(new TProbeTask("fromLast", otherLog));
        once = true;
        return true;
    }));
    // This log isn't cleared between the passes, so the second comparison also holds the "only" of
    // the first. The new task waits for the second pass because its adopter was the last in the
    // list.
    other.DoAll(TTask::kUpdate);
    EXPECT_EQ(otherLog, (TLog{"only"}));
    other.DoAll(TTask::kUpdate);
    EXPECT_EQ(otherLog, (TLog{"only", "only", "fromLast"}));
}

TEST_F(TaskListTest, RefusesMissingAndDuplicateTasks)
{
    TProbeTask* a = Adopt("a");
    EXPECT_FALSE(list.AdoptTask(nullptr));
    EXPECT_FALSE(list.AdoptTask(a));
    // A single "a" shows that the refused second adoption left no second entry, which would also
    // mean a second delete.
    EXPECT_EQ(Pass(), (TLog{"a"}));
}

TEST_F(TaskListTest, PassStartedInsideAPassIsIgnored)
{
    Adopt("nested", [&] {
        // If this inner pass ran, it would call this same task again without end.
        list.DoAll(TTask::kUpdate);
        return true;
    });
    EXPECT_EQ(Pass(), (TLog{"nested"}));
}

TEST_F(TaskListTest, DestroyAllAndTheDestructorDeleteEveryTask)
{
    Adopt("a");
    Adopt("b");
    log.clear();
    list.DestroyAll();
    EXPECT_EQ(log, (TLog{"~a", "~b"}));

    TLog ownLog;
    {
        // The inner scope destroys the list before the log is compared.
        TTaskList scoped;
        scoped.AdoptTask(new TProbeTask("x", ownLog));
    }
    EXPECT_EQ(ownLog, (TLog{"~x"}));
}

// A timed task in a list, on a controllable time: the list deletes it when Animate answers false.
class TCountdownTask : public TAnimTask
{
public:
    TCountdownTask(int runs, int& deleted) : mRuns(runs), mDeleted(deleted) {}
    ~TCountdownTask() override { ++mDeleted; }
    // Counts down before comparing, so a task made with 2 answers true once, then false on its
    // second run.
    bool Animate() override { return --mRuns > 0; }

private:
    int mRuns;
    int& mDeleted;
};

TEST(TaskListAnimTest, TimedTaskEndsThroughItsList)
{
    auto clock = TClock::Create();
    int deleted = 0;
    TTaskList list;
    auto* task = new TCountdownTask(2, deleted);
    task->SetClock(clock);
    task->SetDelay(10, TAnimTask::kRepeatFixedRate);
    list.AdoptTask(task);
    clock->Start();
    // Due at 10 and then at 20; the passes at 5 and 15 come too early. The run at 20 answers false
    // and the list deletes the task.
    for (uint32_t at : {5u, 10u, 15u, 20u})
    {
        clock->SetTime(at);
        list.DoAll(TTask::kUpdate);
    }
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(list.Size(), 0);
}

} // namespace
} // namespace VT51
