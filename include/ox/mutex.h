#pragma once
// Named recursive mutex with a time-out. It records the engine id of the thread that took it
// last and how many levels are held, so a holder can give up every level and take them back
// later (see TReleaseAndGrabMutex).

#include "ox/str.h"

#include <atomic>
#include <cstdint>
#include <pthread.h>

namespace VT51 {

// The operating-system side of TMutex.
class TMutexData
{
public:
    TMutexData();
    ~TMutexData();
    TMutexData(const TMutexData&) = delete;
    TMutexData& operator=(const TMutexData&) = delete;

    // Time-out in ms; -1 waits without end, 0 makes one try. A time-out writes
    // "Failed to lock TMutex <name>." and answers false.
    bool Lock(int32_t timeoutMs);
    // Answers false, with a debug line, when the calling thread does not hold the lock.
    bool Unlock();

    bool IsHeldByCallingThread() const;
    int32_t GetLockCount() const { return mLockCount.load(std::memory_order_relaxed); }
    const str& GetName() const { return mName; }

private:
    bool TryLockFor(uint32_t ms);

    // Levels held by the holder; only the holder changes it, others may read it.
    std::atomic<int32_t> mLockCount;
    pthread_mutex_t mMutex;
    // The holding thread while the lock count is above 0.
    std::atomic<pthread_t> mHolder;
    str mName;
};

class TMutex
{
public:
    TMutex();
    virtual ~TMutex();
    TMutex(const TMutex&) = delete;
    TMutex& operator=(const TMutex&) = delete;

    // Time-out in ms (-1 waits without end); answers true when the lock is held.
    bool Lock(int32_t timeoutMs = -1);
    void Unlock();

    // Levels held through this object (the holder's recursion depth while it is held).
    int32_t GetLockDepth() const { return mDepth.load(std::memory_order_acquire); }
    // Engine thread id (oxThreadId) of the thread that took the lock last; kept after Unlock.
    int32_t GetOwner() const { return mOwner.load(std::memory_order_acquire); }
    // True when the calling thread holds the lock (exact even for threads sharing an id).
    bool IsLockedByCallingThread() const { return mData->IsHeldByCallingThread(); }
    const str& GetName() const { return mData->GetName(); }

private:
    TMutexData* mData;
    std::atomic<int32_t> mDepth;
    std::atomic<int32_t> mOwner;
};

} // namespace VT51
