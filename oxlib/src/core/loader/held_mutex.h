// Holds a TMutex for one scope, waiting without limit.
#pragma once

#include "ox/mutex.h"

namespace VT51 {

class THeldMutex
{
public:
    explicit THeldMutex(TMutex& mutex) : mMutex(mutex) { mMutex.Lock(-1); }
    ~THeldMutex() { mMutex.Unlock(); }
    THeldMutex(const THeldMutex&) = delete;
    THeldMutex& operator=(const THeldMutex&) = delete;

private:
    TMutex& mMutex;
};

} // namespace VT51
