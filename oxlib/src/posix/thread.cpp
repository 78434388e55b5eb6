/*
 * Runs a TThread's Task on a joinable pthread and ends it by request. StartTask hands the new
 * thread a heap record with the object and the shared stop flag; ThreadMain unpacks it and passes
 * the flag to Task. Stopping is cooperative: KillThreadAndWait raises the flag and joins, so it
 * blocks until Task returns.
 */
#include "ox/thread.h"

#include "ox/oxos.h"

#include <cerrno>

namespace VT51 {

class TThreadData
{
public:
    TThreadData() : mStop(std::make_shared<std::atomic<bool>>(false)) {}

    // Shared with the running thread, so the flag outlives Task even if the owner goes first.
    std::shared_ptr<std::atomic<bool>> mStop;
    pthread_t mHandle{};
    bool mStarted = false; // started and not yet joined
};

namespace {

struct TThreadStart
{
    TThread* thread;
    std::shared_ptr<std::atomic<bool>> stop;
};

} // namespace

TThread::TThread() : mData(std::make_unique<TThreadData>()) {}

TThread::~TThread()
{
    KillThreadAndWait();
}

int TThread::StartTask(EPriority /*priority*/)
{
    if (mData->mStarted)
    {
        oxWriteDbg("TThread::StartTask: the thread is already running.");
        return EBUSY;
    }

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_JOINABLE);
    auto* start = new TThreadStart{this, mData->mStop};
    const int result = pthread_create(&mData->mHandle, &attributes, &TThread::ThreadMain, start);
    pthread_attr_destroy(&attributes);

    if (result != 0)
    {
        // ThreadMain frees the record, but here no thread began, so it is freed now. mStarted
        // stays false and a later call may try again.
        delete start;
        return result;
    }
    mData->mStarted = true;
    return 0;
}

void* TThread::ThreadMain(void* startRecord)
{
    // Comes before Task, since oxThreadId answers 0 on a thread that has no id yet.
    oxSetThreadId();
    auto* start = static_cast<TThreadStart*>(startRecord);
    TThread* thread = start->thread;
    const std::shared_ptr<std::atomic<bool>> stop = std::move(start->stop);
    delete start;

    thread->Task(stop.get());
    return nullptr;
}

void TThread::ExitRequest()
{
    if (mData)
        mData->mStop->store(true, std::memory_order_release);
}

bool TThread::ExitRequested() const
{
    return !mData || mData->mStop->load(std::memory_order_acquire);
}

void TThread::KillThreadAndWait()
{
    if (!mData)
        return;
    ExitRequest();
    if (mData->mStarted)
    {
        if (pthread_equal(mData->mHandle, pthread_self()))
        {
            // A thread cannot wait for itself: let it end on its own.
            oxWriteDbg("TThread::KillThreadAndWait called on its own thread; the thread is detached.");
            pthread_detach(mData->mHandle);
        }
        else
        {
            pthread_join(mData->mHandle, nullptr);
        }
        mData->mStarted = false;
    }
    // Lowered again because the next StartTask shares this same flag, and its Task would otherwise
    // begin with the stop already requested.
    mData->mStop->store(false, std::memory_order_release);
}

} // namespace VT51
