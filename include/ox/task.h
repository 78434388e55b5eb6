// Per-frame work: tasks, timed (animation) tasks and the task lists that own and run them.
//
// A task list runs each of its tasks once per update pass (context kUpdate) and once per draw pass (kDraw):
// it asks the task whether it is Ready and, if so, calls DoTask; a task whose DoTask answers false is deleted by
// the list. Changes a task makes to its own list during a pass (adopting, orphaning, DestroyAll) are safe:
// removals and deletions asked for during a pass happen after it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ox/clock.h"

namespace VT51 {

class TTask
{
public:
    enum ETaskContext
    {
        kUpdate = 0,
        kDraw = 1
    };

    virtual ~TTask() = default;
    // Whether the task wants to work in this pass.
    virtual bool Ready(ETaskContext) { return true; }
    // The task's work; false asks the list to delete the task.
    virtual bool DoTask() = 0;
};

// A task timed on a clock (or on the platform's millisecond time when it has none), with a delay and a repeat
// type. A new task is due at once. When more than 1000 ms late it resynchronises instead of catching up.
class TAnimTask : public TTask
{
public:
    enum ERepeatType
    {
        kRepeatEveryPass = 0, // after the first delay, run every pass
        kRepeatFromNow = 1,   // the delay counts from each run (a fixed pause between runs)
        kRepeatFixedRate = 2, // the delay counts from the previous due time
        kRepeatCatchUp = 3,   // fixed rate, running several times in one pass to catch up
    };

    explicit TAnimTask(std::shared_ptr<TClock> clock = nullptr);
    ~TAnimTask() override;

    bool Ready(ETaskContext context) override;
    bool DoTask() override;
    // The timed work; false ends the task (its list deletes it).
    virtual bool Animate() = 0;

    // The task's clock time, or the platform's millisecond time when it has no clock.
    uint32_t GetTime() const;
    // Schedules the task (a paused task is started again; see ERepeatType).
    void SetDelay(uint32_t delayMs, ERepeatType type);
    // Not run (and not deleted) until SetDelay schedules it again.
    void Pause();
    bool IsPaused() const { return mPaused; }
    // -1 when paused; otherwise the milliseconds until due (0 or below when due).
    int32_t GetTimeUntilReady() const;
    // Moves the task onto another clock (empty: platform time), keeping the time until it is due.
    void SetClock(std::shared_ptr<TClock> clock);
    const std::shared_ptr<TClock>& GetClock() const { return mClock; }

protected:
    // Whether the task is also ready in the draw pass (cleared by Pause).
    void SetDrawPass(bool enabled) { mDrawPass = enabled; }

private:
    bool mDrawPass = false;
    bool mPaused = false;  // kept apart from the due time so that every due time is valid
    uint32_t mDueTime = 0; // on the task's clock
    uint32_t mDelay = 0;
    bool mFromNow = false;
    bool mCatchUp = false;
    std::shared_ptr<TClock> mClock;
};

// Owns tasks and runs them in order of adoption. Used on one thread only.
class TTaskList
{
public:
    TTaskList();
    // Deletes every task.
    ~TTaskList();
    TTaskList(const TTaskList&) = delete;
    TTaskList& operator=(const TTaskList&) = delete;

    // Appends the task; the list owns it from now on. False for null or a task already in the list.
    bool AdoptTask(TTask* task);
    // Gives the task up without deleting it; false when it is not in the list. During a pass it is taken out
    // after the pass and not run again in it.
    bool OrphanTask(TTask* task);
    // One pass over the tasks.
    void DoAll(TTask::ETaskContext context);
    // Deletes every task; during a pass, after it.
    void DestroyAll();

    // Tasks in the list, those to be taken out after the running pass included.
    int Size() const { return static_cast<int>(mTasks.size()); }

private:
    bool IsPendingOrphan(const TTask* task) const;
    void FinishPass();

    bool mRunning = false;
    std::vector<TTask*> mTasks;
    std::vector<TTask*> mOrphansPending;
    std::vector<TTask*> mDeletionsPending;
};

} // namespace VT51
