#include "ox/mutex.h"

#include "ox/oxos.h"
#include "ox/strformat.h"

#include <cerrno>
#include <ctime>

namespace VT51 {

namespace {

// Longest single wait of a timed lock: the time-out is measured on the platform clock,
// which tests may replace, so it is checked again at least this often.
constexpr uint32_t kLongestWaitMs = 20;

uint32_t AddressWord(const void* address)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
}

const char* UnlockErrorName(int code)
{
    switch (code)
    {
    case EINVAL: return "Invalid Mutex";
    case EPERM: return "Mutex not locked";
    default: return "Unknown";
    }
}

} // namespace

// ---- TMutexData ----

TMutexData::TMutexData() : mLockCount(0), mHolder(pthread_t{})
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mMutex, &attributes);
    pthread_mutexattr_destroy(&attributes);

    mName = str::getFormatted("VanTorMutex.%08x", AddressWord(this));
}

TMutexData::~TMutexData()
{
    pthread_mutex_destroy(&mMutex);
}

bool TMutexData::TryLockFor(uint32_t ms)
{
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += ms / 1000;
    deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    return pthread_mutex_clocklock(&mMutex, CLOCK_MONOTONIC, &deadline) == 0;
}

bool TMutexData::Lock(int32_t timeoutMs)
{
    bool locked = false;
    if (timeoutMs == -1)
    {
        locked = pthread_mutex_lock(&mMutex) == 0;
    }
    else if (timeoutMs <= 0)
    {
        locked = pthread_mutex_trylock(&mMutex) == 0;
    }
    else
    {
        const uint32_t start = oxGetMsSinceStart();
        const uint32_t limit = static_cast<uint32_t>(timeoutMs);
        for (;;)
        {
            const uint32_t elapsed = oxGetMsSinceStart() - start;
            if (elapsed >= limit)
                break;
            const uint32_t remaining = limit - elapsed;
            if (TryLockFor(remaining < kLongestWaitMs ? remaining : kLongestWaitMs))
            {
                locked = true;
                break;
            }
        }
    }

    if (!locked)
    {
        oxWriteDbg(str::getFormatted("Failed to lock TMutex %s.", mName));
        return false;
    }

    mHolder.store(pthread_self(), std::memory_order_relaxed);
    mLockCount.fetch_add(1, std::memory_order_relaxed);
    return true;
}

bool TMutexData::IsHeldByCallingThread() const
{
    return mLockCount.load(std::memory_order_relaxed) > 0 &&
           pthread_equal(mHolder.load(std::memory_order_relaxed), pthread_self());
}

bool TMutexData::Unlock()
{
    if (mLockCount.load(std::memory_order_relaxed) == 0)
    {
        oxWriteDbg(str::getFormatted("Attempt to unlock %s by TMutexData 0x%08x that does not have lock.", mName,
                                     AddressWord(this)));
        return false;
    }

    // Only the holder may touch the count; another thread's attempt is refused by the
    // operating system and leaves everything as it was.
    const bool holder = IsHeldByCallingThread();
    if (holder && mLockCount.fetch_sub(1, std::memory_order_relaxed) == 1)
        mHolder.store(pthread_t{}, std::memory_order_relaxed);

    const int result = pthread_mutex_unlock(&mMutex);
    if (result == 0)
        return true;

    if (holder)
    {
        mHolder.store(pthread_self(), std::memory_order_relaxed);
        mLockCount.fetch_add(1, std::memory_order_relaxed);
    }
    oxWriteDbg(str::getFormatted("TMutex::Unlock : Failed with error code %s(%d)", UnlockErrorName(result), result));
    return false;
}

// ---- TMutex ----

TMutex::TMutex() : mData(new TMutexData), mDepth(0), mOwner(0) {}

TMutex::~TMutex()
{
    delete mData;
}

bool TMutex::Lock(int32_t timeoutMs)
{
    if (!mData->Lock(timeoutMs))
        return false;
    mOwner.store(oxThreadId(), std::memory_order_release);
    mDepth.fetch_add(1, std::memory_order_acq_rel);
    return true;
}

void TMutex::Unlock()
{
    // The depth counts the holder's levels, so it only drops when the holder unlocks, and
    // before the lock is released so that the next holder reads its own depth.
    const bool holder = mData->IsHeldByCallingThread();
    if (holder)
        mDepth.fetch_sub(1, std::memory_order_acq_rel);
    if (!mData->Unlock() && holder)
        mDepth.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace VT51
