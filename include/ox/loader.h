// TLoader: the loader thread. It takes assets from a queue one at a time and calls their
// Process with a graphics context of its own that shares objects with the main one, so that
// textures made on it are usable by the main thread.
//
// A caller that needs an asset at once makes it the priority item and waits for it, releasing
// the renderer lock while it waits so that the loader thread can use the device. References to
// finished assets are handed back to the main thread, which drops them at its next Idle; an
// asset whose other holders let go meanwhile is thus destroyed on the main thread.
//
// The asset manager owns the one loader (TAssetManager::Idle makes it); the platform object
// stops its thread at shut-down (KillThreadAndWait, ExitRequest, Idle).
//
// TReleaseAndGrabMutex: releases a recursive mutex completely and takes it back.
#pragma once

#include "ox/asset.h"
#include "ox/mutex.h"
#include "ox/thread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace VT51 {

// While it lives, the calling thread does not hold the mutex: when the caller holds it, every
// level is released and the same number of levels is taken back (waiting without limit) when
// the guard is destroyed; when the caller does not hold it, nothing is done.
class TReleaseAndGrabMutex
{
public:
    explicit TReleaseAndGrabMutex(TMutex& mutex);
    ~TReleaseAndGrabMutex();
    TReleaseAndGrabMutex(const TReleaseAndGrabMutex&) = delete;
    TReleaseAndGrabMutex& operator=(const TReleaseAndGrabMutex&) = delete;

    int32_t GetReleasedLevels() const { return mLevels; }

private:
    TMutex& mMutex;
    int32_t mLevels;
};

// The loader thread's graphics context. The program's comes from the platform data
// (TPlatformData::InitializeLoadThread, IdleLoadThread, FinalizeLoadThread).
class TLoaderContext
{
public:
    virtual ~TLoaderContext() = default;
    // On the loader thread before it serves: makes its context current. False ends the thread.
    virtual bool Initialize() = 0;
    // On the loader thread before each wait for work: brings its state cache in line.
    virtual void Idle() = 0;
    // On the loader thread as it ends (only after a successful Initialize).
    virtual void Finalize() = 0;
};

class TLoader : public TThread
{
public:
    // Starts the loader thread at once.
    TLoader();
    // Stops and joins the thread when it still runs.
    ~TLoader() override;

    static TLoader* GetInstance();

    // Queues the asset. With now the caller waits until the asset's status is 1 or 2: it is
    // served before the queue, and when no loader thread serves (its context could not be made,
    // or it has been stopped) the asset is loaded on the calling thread. Called on the loader
    // thread with now, it returns at once and queues nothing.
    void QueueToLoad(const TAssetPtr& asset, bool now);
    // The reference is dropped by the next Idle on another thread.
    void BackgroundReleaseAsset(const TAssetPtr& asset);
    // Drops the references handed back; does nothing on the loader thread.
    void Idle();
    // The display mode changed: the next asset to finish is reset to not loaded and queued
    // again, as its device objects may be stale.
    void SetDirty();
    // Sets the stop flag and wakes the thread.
    void ExitRequest() override;
    // The process's exit without the platform object's tear-down: stops the thread and joins it
    // when it ends within a bounded time (the exiting thread may hold a lock it waits for; then
    // it stays blocked there, with a debug line).
    void StopBeforeExit();

    // True until the loader thread has ended (or failed to make its context).
    bool IsServing() const { return mState.load(std::memory_order_acquire) != kEnded; }
    bool IsLoaderThread() const { return mThreadId.load(std::memory_order_acquire) == std::this_thread::get_id(); }
    // True on the main thread: the thread of engine thread id 0, unless it is the loader thread
    // (a loader started before the main thread took its id may have taken 0). Work that touches
    // what the main thread draws (device textures, frame lists) is handed to it from elsewhere.
    static bool IsMainThread();

    // The context later loaders use (null: the platform data's). The caller keeps it alive for
    // the lives of those loaders.
    static void SetContext(TLoaderContext* context);
    // Milliseconds the loader thread waits after it starts, before it makes its context: the
    // configuration value "loaderstartdelay", 1000 by default. A caller that waits for an asset
    // ends the delay at once.
    static uint32_t GetStartDelayMs();

protected:
    void Task(const std::atomic<bool>* stop) override;

private:
    enum EState : int32_t
    {
        kStarting,
        kServing,
        kEnded
    };

    // Serves the priority asset, else the front of the queue.
    void LoadNextFile();
    // Waits until the asset's status is no longer 0, doing the main thread's idle work.
    void WaitFor(const TAssetPtr& asset);
    // Takes the asset back from the queue and loads it on the calling thread.
    void LoadOnCallingThread(const TAssetPtr& asset);
    // Sleeps the start-up delay in short steps, so that a stop request or a waiting caller
    // ends it.
    void StartupDelay(const std::atomic<bool>* stop);
    // Wakes the callers waiting for an asset: one has been published, or the thread ends.
    void NotifyWaiters();

    TLoaderContext* mContext;
    TMutex mLoadLock;
    TMutex mQueueLock;
    TOxSemaphore mWakeUp;
    std::atomic<std::thread::id> mThreadId{};
    std::atomic<int32_t> mState{kStarting};
    std::atomic<bool> mCallerWaiting{false}; // a caller has waited for an asset: no start-up delay
    bool mDirty = false;
    bool mReportedCallerLoad = false;
    TAssetPtr mCurrent;
    TAssetPtr mPriority;
    std::deque<TAssetPtr> mQueue;
    std::vector<TAssetPtr> mReleaseList;
    // A waiting caller sleeps until the loader thread has published an asset, not a fixed time.
    std::mutex mPublishedLock;
    std::condition_variable mPublished;
};

} // namespace VT51
