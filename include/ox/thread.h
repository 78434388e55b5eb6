#pragma once
// Threads, counting semaphores and thread-local slots of the platform layer.

#include <atomic>
#include <cstdint>
#include <memory>
#include <pthread.h>
#include <semaphore>

namespace VT51 {

class TThreadData;

// A joinable thread with a cooperative stop flag. Subclasses implement Task, which runs on
// the new thread and should return soon after the stop flag becomes true.
//
// Destroying a TThread stops and joins its thread. A subclass whose Task uses the
// subclass's own members must call KillThreadAndWait in its own destructor, so the thread
// has ended before those members go away.
class TThread
{
public:
    // Accepted by StartTask and not applied: every thread runs at the default priority.
    enum EPriority
    {
        kPriorityNormal = 0,
        kPriorityLow = 1,
        kPriorityHigh = 2,
    };

    TThread();
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Starts a thread running Task; answers the operating system's result (0 = started).
    // A thread that was started and not yet joined is not started again (EBUSY).
    int StartTask(EPriority priority = kPriorityNormal);

    // Sets the stop flag. Subclasses that wait for work extend it to wake their thread.
    virtual void ExitRequest();
    bool ExitRequested() const;

    // ExitRequest, then waits for the thread to end, then clears the stop flag so the
    // object could be started again. Does nothing more when no thread runs.
    void KillThreadAndWait();

protected:
    // The thread body; stop points to the shared stop flag, alive while Task runs.
    virtual void Task(const std::atomic<bool>* stop) = 0;

private:
    static void* ThreadMain(void* start);

    std::unique_ptr<TThreadData> mData;
};

// Counting semaphore, starting at 0.
class TOxSemaphore
{
public:
    TOxSemaphore();
    virtual ~TOxSemaphore();
    TOxSemaphore(const TOxSemaphore&) = delete;
    TOxSemaphore& operator=(const TOxSemaphore&) = delete;

    // Waits until the count is above 0 and takes one.
    void Acquire();
    // Adds one and wakes one waiter.
    void Release();

private:
    std::counting_semaphore<> mSemaphore;
};

// A thread-local slot: each thread sees its own value, 0 (null) until it sets one.
// The integer and pointer forms share the one slot.
class TOxTLS
{
public:
    TOxTLS();
    virtual ~TOxTLS();
    TOxTLS(const TOxTLS&) = delete;
    TOxTLS& operator=(const TOxTLS&) = delete;

    int32_t GetValue() const;
    void SetValue(int32_t value);
    void* GetPointer() const;
    void SetPointer(void* pointer);

private:
    pthread_key_t mKey;
    bool mValid;
};

} // namespace VT51
