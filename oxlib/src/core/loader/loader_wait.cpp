// Queueing assets on the loader, and callers that wait for an asset.
#include "ox/loader.h"

#include "core/asset/process_asset.h"
#include "core/loader/held_mutex.h"
#include "core/loader/renderer_lock_released.h"
#include "ox/assetmanager.h"
#include "ox/oxos.h"
#include "ox/renderer.h"

#include <algorithm>
#include <chrono>

namespace VT51 {

namespace {

// How often a caller waiting for a long load does the main thread's idle work and looks again
// (a status set elsewhere than by the loader thread is seen then too).
constexpr std::chrono::milliseconds kIdleStep(1);

// False when the renderer is set up not to draw ("gfxnull" is "1"): then nobody waits for the
// device work of a load. Asked once per process.
bool DrawsForReal()
{
    static const bool sDrawsForReal = [] {
        TRenderer* renderer = TRenderer::GetExistingInstance();
        return !(renderer && renderer->GetOption("gfxnull") == "1");
    }();
    return sDrawsForReal;
}

void RemoveFirst(std::deque<TAssetPtr>& queue, const TAssetPtr& asset)
{
    auto it = std::find(queue.begin(), queue.end(), asset);
    if (it != queue.end())
        queue.erase(it);
}

} // namespace

void TLoader::QueueToLoad(const TAssetPtr& asset, bool now)
{
    if (!asset)
        return;
    if (!now)
    {
        THeldMutex queue(mQueueLock);
        mDirty = false;
        mQueue.push_back(asset);
        mWakeUp.Release();
        return;
    }

    // The loader thread does not wait for itself.
    if (IsLoaderThread())
        return;

    {
        THeldMutex queue(mQueueLock);
        mDirty = false;
        if (asset != mCurrent)
        {
            // Another caller's asset waiting in the priority slot is served right after this one
            // instead of being lost.
            if (mPriority && mPriority != asset)
                mQueue.push_front(std::move(mPriority));
            mPriority = asset;
            RemoveFirst(mQueue, asset);
        }
        mCallerWaiting.store(true, std::memory_order_release);
        mWakeUp.Release();
    }

    // The loader thread's device work takes the renderer lock: hold none of it while waiting.
    const TRendererLockReleased unlocked;
    if (DrawsForReal())
        WaitFor(asset);
}

void TLoader::WaitFor(const TAssetPtr& asset)
{
    while (asset->GetStatus() == TAsset::kNotLoaded)
    {
        // Keep dropping the references handed back while waiting.
        TAssetManager* manager = TAssetManager::GetInstance();
        if (manager && manager->GetLoader() == this)
            manager->Idle();
        else
            Idle();
        if (asset->GetStatus() != TAsset::kNotLoaded)
            return;
        if (!IsServing())
        {
            LoadOnCallingThread(asset);
            return;
        }
        // Woken as soon as the loader thread publishes an asset (this one or one served before
        // it) or ends, rather than after a sleep that a busy machine stretches to many
        // milliseconds per asset.
        std::unique_lock<std::mutex> published(mPublishedLock);
        mPublished.wait_for(published, kIdleStep,
                            [&] { return asset->GetStatus() != TAsset::kNotLoaded || !IsServing(); });
    }
}

void TLoader::LoadOnCallingThread(const TAssetPtr& asset)
{
    {
        THeldMutex queue(mQueueLock);
        if (mPriority == asset)
            mPriority.reset();
        RemoveFirst(mQueue, asset);
        if (!mReportedCallerLoad)
        {
            mReportedCallerLoad = true;
            oxWriteDbg("TLoader: the loader thread has ended; waiting callers load their assets themselves.");
        }
    }
    THeldMutex loading(mLoadLock);
    if (asset->GetStatus() == TAsset::kNotLoaded)
        asset->SetStatus(ProcessAsset(*asset));
}

} // namespace VT51
