// The loader thread: its life, its queue service and the hand-back of finished assets.
#include "ox/loader.h"

#include "core/asset/process_asset.h"
#include "core/loader/held_mutex.h"
#include "core/loader/platform_loader_context.h"
#include "core/loader/renderer_lock_released.h"
#include "core/render/device_turn.h"
#include "core/texture/texturedata.h"
#include "ox/oxos.h"
#include "ox/platform.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace VT51 {

namespace {

std::atomic<TLoader*> sLoader{nullptr};
std::atomic<TLoaderContext*> sContext{nullptr};

constexpr uint32_t kDefaultStartDelayMs = 1000;
// How long the process's exit waits for a loader thread to finish the asset it loads.
constexpr auto kExitWait = std::chrono::seconds(2);

// A process may end by exit() without the platform object's tear-down (a window-system library's
// fatal error handler does so): the loader is then never deleted, and its thread would go on
// loading among the static objects the exit handlers destroy. This hook, registered when the
// first loader is made (after its context), stops the thread before the exit handlers destroy
// anything made before it.
void StopLoaderBeforeExit()
{
    if (TLoader* loader = TLoader::GetInstance())
        loader->StopBeforeExit();
}

void StopLoaderBeforeExitOnce()
{
    static const bool sRegistered = std::atexit(&StopLoaderBeforeExit) == 0;
    (void)sRegistered;
}
// How often the start-up delay looks at the stop flag.
constexpr uint32_t kStartDelayStepMs = 10;

} // namespace

TLoader::TLoader()
{
    TLoaderContext* context = sContext.load(std::memory_order_acquire);
    mContext = context ? context : &PlatformLoaderContext();
    StopLoaderBeforeExitOnce();
    sLoader.store(this, std::memory_order_release);
    if (StartTask() != 0)
    {
        oxWriteDbg("TLoader: the loader thread could not be started; assets load where they are asked for.");
        mState.store(kEnded, std::memory_order_release);
    }
}

TLoader::~TLoader()
{
    // The thread uses this object's members: it must end before they go. Its device work may
    // wait for the renderer lock, which a frame that ends the program may hold.
    {
        const TRendererLockReleased unlocked;
        KillThreadAndWait();
    }
    DeleteHandedBackTextureData();
    TLoader* self = this;
    sLoader.compare_exchange_strong(self, nullptr);
}

TLoader* TLoader::GetInstance()
{
    return sLoader.load(std::memory_order_acquire);
}

bool TLoader::IsMainThread()
{
    if (oxThreadId() != 0)
        return false;
    const TLoader* loader = GetInstance();
    return !(loader && loader->IsLoaderThread());
}

void TLoader::SetContext(TLoaderContext* context)
{
    sContext.store(context, std::memory_order_release);
}

uint32_t TLoader::GetStartDelayMs()
{
    const str value = TPlatform::GetConfig("loaderstartdelay");
    if (value.empty())
        return kDefaultStartDelayMs;
    const int ms = value.to_int();
    return ms > 0 ? uint32_t(ms) : 0;
}

void TLoader::StartupDelay(const std::atomic<bool>* stop)
{
    const uint32_t delay = GetStartDelayMs();
    const uint32_t start = oxGetMsSinceStart();
    for (;;)
    {
        const uint32_t elapsed = oxGetMsSinceStart() - start;
        // The delay keeps background loads off the device while the program starts; a caller
        // that waits for an asset stops everything anyway, so it ends the delay.
        if (elapsed >= delay || stop->load(std::memory_order_acquire) || mCallerWaiting.load(std::memory_order_acquire))
            return;
        oxSleep(std::min(kStartDelayStepMs, delay - elapsed));
    }
}

void TLoader::Task(const std::atomic<bool>* stop)
{
    mThreadId.store(std::this_thread::get_id(), std::memory_order_release);
    StartupDelay(stop);
    const bool ready = !stop->load(std::memory_order_acquire) && mContext->Initialize();
    EndDeviceTurn();
    if (!ready)
    {
        // Without a context nothing is served here; callers that wait load their assets
        // themselves.
        mState.store(kEnded, std::memory_order_release);
        NotifyWaiters();
        return;
    }
    mState.store(kServing, std::memory_order_release);
    while (!stop->load(std::memory_order_acquire))
    {
        mContext->Idle();
        // Never kept while waiting for work: the main thread would wait with it.
        EndDeviceTurn();
        mWakeUp.Acquire();
        if (stop->load(std::memory_order_acquire))
            break;
        THeldMutex loading(mLoadLock);
        LoadNextFile();
    }
    mContext->Finalize();
    EndDeviceTurn();
    mState.store(kEnded, std::memory_order_release);
    NotifyWaiters(); // they load their assets themselves now
}

void TLoader::LoadNextFile()
{
    TAssetPtr asset;
    {
        THeldMutex queue(mQueueLock);
        if (mPriority)
        {
            mCurrent = std::move(mPriority);
            mPriority.reset();
        }
        else if (!mQueue.empty())
        {
            mCurrent = std::move(mQueue.front());
            mQueue.pop_front();
        }
        asset = mCurrent;
    }
    if (!asset)
        return;

    // An asset already loaded (or failed) when its turn comes is not processed again.
    int32_t status = asset->GetStatus();
    if (status == TAsset::kNotLoaded)
    {
        status = ProcessAsset(*asset);
        // What the load wrote to the device must reach it before the status tells the main
        // thread, whose context draws it, that the asset is there.
        FlushDeviceCommands();
    }

    {
        THeldMutex queue(mQueueLock);
        mCurrent.reset();
        if (mDirty)
        {
            // A display change during this load made its device objects stale: load it again.
            // The flag covers this one asset; the wake-up makes sure it is served without
            // waiting for another request.
            mDirty = false;
            asset->SetStatus(TAsset::kNotLoaded);
            mQueue.push_back(std::move(asset));
            mWakeUp.Release();
            return;
        }
        // The status is published under the queue lock, so a waiter never sees a load that a
        // display change is about to undo.
        asset->SetStatus(status);
        mReleaseList.push_back(std::move(asset));
    }
    // A load whose device work sent nothing (one that failed) gives its turn back here.
    EndDeviceTurn();
    NotifyWaiters();
}

void TLoader::NotifyWaiters()
{
    // Taking the lock orders the publication before a waiter's look at the status: a waiter
    // either sees the new status or is already waiting when the notification comes.
    {
        std::lock_guard<std::mutex> published(mPublishedLock);
    }
    mPublished.notify_all();
}

void TLoader::BackgroundReleaseAsset(const TAssetPtr& asset)
{
    THeldMutex queue(mQueueLock);
    mReleaseList.push_back(asset);
}

void TLoader::Idle()
{
    if (IsLoaderThread())
        return;
    std::vector<TAssetPtr> dropped;
    {
        THeldMutex queue(mQueueLock);
        dropped.swap(mReleaseList);
    }
    // Destroyed here, outside the queue lock: an asset's destructor may take the asset table
    // lock or queue further work.
    dropped.clear();
    DeleteHandedBackTextureData();
}

void TLoader::SetDirty()
{
    THeldMutex queue(mQueueLock);
    mDirty = true;
}

void TLoader::ExitRequest()
{
    TThread::ExitRequest();
    mWakeUp.Release();
}

void TLoader::StopBeforeExit()
{
    ExitRequest();
    const TRendererLockReleased unlocked;
    bool ended = false;
    {
        std::unique_lock<std::mutex> published(mPublishedLock);
        ended = mPublished.wait_for(published, kExitWait,
                                    [this] { return mState.load(std::memory_order_acquire) == kEnded; });
    }
    if (ended)
        KillThreadAndWait();
    else
        oxWriteDbg("TLoader: the loader thread did not end before the process's exit; it is left where it waits.");
}

} // namespace VT51
