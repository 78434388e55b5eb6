// Holds a TMutex for the life of a scope (the sound system's locks are all recursive TMutexes).
#pragma once

#include "ox/mutex.h"

namespace VT51 {

class TSoundLock
{
public:
    explicit TSoundLock(TMutex& mutex) : mMutex(mutex) { mMutex.Lock(); }
    ~TSoundLock() { mMutex.Unlock(); }
    TSoundLock(const TSoundLock&) = delete;
    TSoundLock& operator=(const TSoundLock&) = delete;

private:
    TMutex& mMutex;
};

} // namespace VT51
