#include <algorithm>

#include "ox/oxos.h"
#include "ox/task.h"

namespace VT51 {
namespace {

bool Contains(const std::vector<TTask*>& tasks, const TTask* task)
{
    return std::find(tasks.begin(), tasks.end(), task) != tasks.end();
}

void Erase(std::vector<TTask*>& tasks, const TTask* task)
{
    auto found = std::find(tasks.begin(), tasks.end(), task);
    if (found != tasks.end())
        tasks.erase(found);
}

} // namespace

TTaskList::TTaskList()
{
    // Passes run every frame: keep the usual number of tasks from reallocating.
    mTasks.reserve(16);
}

TTaskList::~TTaskList()
{
    DestroyAll();
}

bool TTaskList::IsPendingOrphan(const TTask* task) const
{
    return !mOrphansPending.empty() && Contains(mOrphansPending, task);
}

bool TTaskList::AdoptTask(TTask* task)
{
    if (!task)
    {
        oxWriteDbg("ERROR: TTaskList::AdoptTask with no task.");
        return false;
    }
    if (Contains(mTasks, task))
    {
        if (!IsPendingOrphan(task))
        {
            oxWriteDbg("ERROR: TTaskList::AdoptTask with a task already in the list.");
            return false;
        }
        // Given up earlier in this pass and taken back: the list keeps it after all.
        Erase(mOrphansPending, task);
        Erase(mDeletionsPending, task);
        return true;
    }
    mTasks.push_back(task);
    return true;
}

bool TTaskList::OrphanTask(TTask* task)
{
    if (!task || !Contains(mTasks, task))
        return false;
    if (!mRunning)
    {
        Erase(mTasks, task);
        return true;
    }
    if (!IsPendingOrphan(task))
        mOrphansPending.push_back(task);
    // The caller owns it now, even when DestroyAll was asked for earlier in this pass.
    Erase(mDeletionsPending, task);
    return true;
}

void TTaskList::DoAll(TTask::ETaskContext context)
{
    if (mRunning)
    {
        oxWriteDbg("ERROR: TTaskList::DoAll called from inside its own pass; ignored.");
        return;
    }
    mRunning = true;
    // By index: tasks adopted during the pass are appended and may move the array. Whether a task has a
    // successor is decided before it runs, so one adopted by the last task first runs in the next pass.
    size_t index = 0;
    while (index < mTasks.size())
    {
        TTask* task = mTasks[index];
        const bool hasSuccessor = index + 1 < mTasks.size();
        bool deleted = false;
        if (!IsPendingOrphan(task) && task->Ready(context) && !task->DoTask())
        {
            // Removals during the pass are deferred, so the task is still at index.
            mTasks.erase(mTasks.begin() + static_cast<std::ptrdiff_t>(index));
            Erase(mDeletionsPending, task);
            Erase(mOrphansPending, task);
            delete task;
            deleted = true;
        }
        if (!hasSuccessor)
            break;
        if (!deleted)
            ++index;
    }
    mRunning = false;
    FinishPass();
}

void TTaskList::FinishPass()
{
    for (TTask* task : mOrphansPending)
        Erase(mTasks, task);
    mOrphansPending.clear();
    if (mDeletionsPending.empty())
        return;
    // A destructor may use this list again; delete from a private copy.
    std::vector<TTask*> doomed;
    doomed.swap(mDeletionsPending);
    for (TTask* task : doomed)
        delete task;
}

void TTaskList::DestroyAll()
{
    if (mRunning)
    {
        for (TTask* task : mTasks)
        {
            if (!Contains(mOrphansPending, task))
                mOrphansPending.push_back(task);
            if (!Contains(mDeletionsPending, task))
                mDeletionsPending.push_back(task);
        }
        return;
    }
    std::vector<TTask*> doomed;
    doomed.swap(mTasks);
    for (TTask* task : mOrphansPending)
        Erase(doomed, task);
    for (TTask* task : mDeletionsPending)
    {
        if (!Contains(doomed, task))
            doomed.push_back(task);
    }
    mOrphansPending.clear();
    mDeletionsPending.clear();
    for (TTask* task : doomed)
        delete task;
}

} // namespace VT51
