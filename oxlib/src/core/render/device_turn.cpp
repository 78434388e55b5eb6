#include "core/render/device_turn.h"

#include "ox/loader.h"
#include "ox/mutex.h"
#include "ox/renderer.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>

namespace VT51 {

namespace {

// Turns asked for by other threads and turns given to them, counted under their own lock: a pass
// of the main thread waits until every turn asked before it has been given.
std::mutex sTurnsLock;
std::condition_variable sTurnGiven;
uint64_t sAsked = 0;
uint64_t sGiven = 0;
// The lock this thread took in TakeDeviceTurn (the renderer may be another by the time it is
// given back only if the turn outlived a frame, which EndDeviceTurn's callers prevent).
thread_local TMutex* tTurn = nullptr;
// Whether this thread has used the device since it last settled its use.
thread_local bool tUsed = false;
// A safeguard only: a pass goes on after this long even if an asked turn was not taken (an asking
// thread that holds what the main thread needs would otherwise stop the program).
constexpr auto kLongestYield = std::chrono::seconds(2);

TMutex* RendererLock()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    return renderer ? &renderer->GetLock() : nullptr;
}

} // namespace

void TakeDeviceTurn()
{
    if (TLoader::IsMainThread())
        return;
    tUsed = true;
    if (tTurn)
        return;
    TMutex* lock = RendererLock();
    if (!lock || lock->IsLockedByCallingThread())
        return;
    {
        const std::lock_guard<std::mutex> turns(sTurnsLock);
        ++sAsked;
    }
    const bool taken = lock->Lock(-1);
    {
        const std::lock_guard<std::mutex> turns(sTurnsLock);
        ++sGiven;
    }
    sTurnGiven.notify_all();
    if (taken)
        tTurn = lock;
}

bool TakeDeviceTurnIfUsed()
{
    if (!TLoader::IsMainThread() && !tUsed)
        return false;
    TakeDeviceTurn();
    return true;
}

void SettleDeviceUse()
{
    tUsed = false;
}

int ThreadsWaitingForADeviceTurn()
{
    const std::lock_guard<std::mutex> turns(sTurnsLock);
    return int(sAsked - sGiven);
}

void EndDeviceTurn()
{
    if (TMutex* lock = std::exchange(tTurn, nullptr))
        lock->Unlock();
}

TMainThreadTurn::TMainThreadTurn() : mLock(RendererLock())
{
    if (!mLock)
        return;
    // A pass nested in one that holds the lock already cannot let anyone in.
    if (!mLock->IsLockedByCallingThread())
    {
        std::unique_lock<std::mutex> turns(sTurnsLock);
        const uint64_t asked = sAsked;
        sTurnGiven.wait_for(turns, kLongestYield, [asked] { return sGiven >= asked; });
    }
    mLock->Lock(-1);
}

TMainThreadTurn::~TMainThreadTurn()
{
    // A frame that ended the program may have taken the renderer, and its lock, with it.
    if (mLock && RendererLock() == mLock && mLock->IsLockedByCallingThread())
        mLock->Unlock();
}

} // namespace VT51
