#include "core/render/device_turn.h"

#include "ox/loader.h"
#include "ox/mutex.h"
#include "ox/renderer.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace VT51 {

namespace {

// Threads waiting in TakeDeviceTurn.
std::atomic<int> sWaiting{0};
// The lock this thread took in TakeDeviceTurn (the renderer may be another by the time it is
// given back only if the turn outlived a frame, which EndDeviceTurn's callers prevent).
thread_local TMutex* tTurn = nullptr;
// How long a frame lets a waiting thread go first, and how often it looks.
constexpr auto kMostLetThrough = std::chrono::milliseconds(4);
constexpr auto kLetThroughStep = std::chrono::microseconds(100);

TMutex* RendererLock()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    return renderer ? &renderer->GetLock() : nullptr;
}

} // namespace

void TakeDeviceTurn()
{
    if (tTurn || TLoader::IsMainThread())
        return;
    TMutex* lock = RendererLock();
    if (!lock || lock->IsLockedByCallingThread())
        return;
    sWaiting.fetch_add(1, std::memory_order_acq_rel);
    lock->Lock(-1);
    sWaiting.fetch_sub(1, std::memory_order_acq_rel);
    tTurn = lock;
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
    const auto until = std::chrono::steady_clock::now() + kMostLetThrough;
    while (sWaiting.load(std::memory_order_acquire) > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(kLetThroughStep);
    mLock->Lock(-1);
}

TMainThreadTurn::~TMainThreadTurn()
{
    // A frame that ended the program may have taken the renderer, and its lock, with it.
    if (mLock && RendererLock() == mLock && mLock->IsLockedByCallingThread())
        mLock->Unlock();
}

} // namespace VT51
