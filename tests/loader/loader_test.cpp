/*
 * Runs a real loader thread against test assets and checks the order of its queue, its blocking
 * waits, its hand-back of finished assets and the helper that gives up a mutex for a while. Hooks
 * on the assets run inside a load, so a test can hold the loader at a known point, change
 * something around it and then let it go on. QueueToLoad with false returns at once and the tests
 * poll for the outcome with WaitUntil; with true it blocks a caller that is not the loader thread.
 * Load counts and a shared log of names show loads that were repeated, skipped or out of order.
 */
#include "loader_fixture.h"

#include "ox/assetmanager.h"
#include "support/debug_capture.h"

#include <string>
#include <vector>

namespace VT51::test {
namespace {

using Names = std::vector<std::string>;

// A gate whose load takes the renderer lock: it cannot finish while the main thread holds it.
std::shared_ptr<TTestAsset> MakeRendererLockGate(TRenderer* renderer, const std::shared_ptr<TLoadLog>& log)
{
    auto gate = std::make_shared<TTestAsset>("gate", log);
    // Taking the lock and dropping it at once is enough to stall the load, and it leaves the lock
    // free for whoever wants it next. The renderer is captured as a plain pointer, so it must
    // outlive the gate's load.
    gate->mOnProcess = [renderer](TTestAsset&) {
        renderer->GetLock().Lock(-1);
        renderer->GetLock().Unlock();
    };
    return gate;
}

TEST_F(LoaderTest, ServesTheQueueInOrderAndAWaitedAssetFirst)
{
    struct Case
    {
        const char* what;
        // When true, the urgent asset is b itself, so one object is requested twice and must still
        // be loaded once.
        bool urgentAlreadyQueued;
        Names order;
    };
    const Case cases[] = {
        {"a fresh asset jumps the queue", false, {"gate", "urgent", "a", "b"}},
        {"a queued asset is taken out of the queue and served next", true, {"gate", "b", "a"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto log = std::make_shared<TLoadLog>();
        auto gate = MakeRendererLockGate(mRenderer, log);
        auto a = MakeAsset("a", log), b = MakeAsset("b", log);
        auto urgent = c.urgentAlreadyQueued ? b : MakeAsset("urgent", log);
        // Declared after the assets and the log, so it is destroyed before them.
        TLoader loader;

        // The caller holds the renderer lock two levels deep while it waits: the wait gives
        // both up (else the gate could never load) and takes both back.
        TMutex& rendererLock = mRenderer->GetLock();
        rendererLock.Lock(-1);
        rendererLock.Lock(-1);
        for (const auto& asset : {gate, a, b})
            loader.QueueToLoad(asset, false);
        // The loader must be inside the gate before the urgent request is made. Otherwise the
        // urgent asset could be served ahead of the gate and the expected order would not hold.
        ASSERT_TRUE(WaitUntil([&] { return gate->mEntered.load(); }));
        loader.QueueToLoad(urgent, true);

        EXPECT_EQ(urgent->GetStatus(), TAsset::kLoaded);
        EXPECT_TRUE(rendererLock.IsLockedByCallingThread());
        // A depth of 2 shows that the wait took back both levels; a single Lock on return would
        // leave 1, and the second Unlock below would have nothing to match.
        EXPECT_EQ(rendererLock.GetLockDepth(), 2);
        rendererLock.Unlock();
        rendererLock.Unlock();

        // The urgent wait says nothing about the assets behind it, so the log is compared only
        // after a and b are loaded as well.
        ASSERT_TRUE(WaitUntil([&] { return a->GetStatus() == TAsset::kLoaded && b->GetStatus() == TAsset::kLoaded; }));
        EXPECT_EQ(log->Names(), c.order);
        EXPECT_EQ(urgent->mProcessCount, 1);
    }
}

TEST_F(LoaderTest, AnAssetFinishedWhileDirtyIsLoadedAgainWithoutAFurtherRequest)
{
    auto log = std::make_shared<TLoadLog>();
    std::atomic<bool> open{false};
    auto asset = MakeAsset("stale", log);
    // Holds the first load until the test opens it. The flag stays true afterwards, so the second
    // load passes straight through.
    asset->mOnProcess = [&open](TTestAsset&) {
        while (!open)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    TLoader loader;
    loader.QueueToLoad(asset, false);
    // SetDirty has to fall inside the load, so the test first makes sure that the load has begun.
    ASSERT_TRUE(WaitUntil([&] { return asset->mEntered.load(); }));

    // The display mode changes during the load: what it made is stale.
    loader.SetDirty();
    open = true;

    // The count can reach 2 while the second load is still running, so the status is checked with
    // it.
    ASSERT_TRUE(WaitUntil([&] { return asset->mProcessCount == 2 && asset->GetStatus() == TAsset::kLoaded; }));
    // The re-load was the one re-queue: the asset is not loaded a third time.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(asset->mProcessCount, 2);
    EXPECT_EQ(log->Names(), (Names{"stale", "stale"}));
}

TEST_F(LoaderTest, AssetManagerIdleDropsFinishedAssetsOnTheMainThread)
{
    TAssetManager manager;
    manager.Idle(); // makes the loader
    ASSERT_NE(manager.GetLoader(), nullptr);
    const std::thread::id mainThread = std::this_thread::get_id();

    std::atomic<bool> destroyed{false};
    std::thread::id destroyedOn;
    auto first = MakeAsset("first");
    // The thread id is a plain variable, written before the atomic flag is set, so a reader that
    // has seen the flag also sees the id.
    first->mOnDestroy = [&] {
        destroyedOn = std::this_thread::get_id();
        destroyed = true;
    };
    std::weak_ptr<TTestAsset> weakFirst = first;
    first->QueueToLoad(false);
    first.reset(); // only the loader holds it now

    // The weak pointer is locked only for the length of one check, so the test does not keep the
    // asset alive between polls.
    ASSERT_TRUE(WaitUntil([&] {
        auto held = weakFirst.lock();
        return held && held->GetStatus() == TAsset::kLoaded;
    }));

    // Idle on the loader thread (here inside another load) leaves the hand-back list alone.
    auto second = MakeAsset("second");
    second->mOnProcess = [](TTestAsset&) { TLoader::GetInstance()->Idle(); };
    second->QueueToLoad(false);
    ASSERT_TRUE(WaitUntil([&] { return second->GetStatus() == TAsset::kLoaded; }));
    // The first asset is finished but still owned by the loader. Had the Idle call inside the
    // second load emptied the list, the destructor would have run on the loader thread.
    EXPECT_FALSE(destroyed);
    EXPECT_FALSE(weakFirst.expired());

    // The drop happens within this call, so the checks that follow need no wait.
    manager.Idle();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(destroyedOn, mainThread);
}

TEST_F(LoaderTest, AFailedAssetQueuedAgainIsLoadedAgain)
{
    TAssetManager manager;
    manager.Idle();
    auto asset = MakeAsset("flaky", nullptr, false);
    // Loads on the calling thread, so the failure can be checked on the next line without polling.
    asset->InternalLoadNow();
    EXPECT_EQ(asset->GetStatus(), TAsset::kFailed);

    // Changed before the asset is queued, so the loader thread does not read the flag while it is
    // being written.
    asset->mSucceeds = true;
    asset->QueueToLoad(false);
    ASSERT_TRUE(WaitUntil([&] { return asset->GetStatus() == TAsset::kLoaded; }));
    EXPECT_EQ(asset->mProcessCount, 2);
}

TEST_F(LoaderTest, AnAssetAlreadyLoadedWhenItsTurnComesIsNotProcessed)
{
    auto done = MakeAsset("done");
    done->SetStatus(TAsset::kLoaded);
    // The status of the first asset never changes, so there is nothing to wait for on it. The
    // marker is queued behind it: once the marker is loaded, the loader has already passed the
    // first one.
    auto marker = MakeAsset("marker");
    TLoader loader;
    loader.QueueToLoad(done, false);
    loader.QueueToLoad(marker, false);
    ASSERT_TRUE(WaitUntil([&] { return marker->GetStatus() == TAsset::kLoaded; }));
    EXPECT_EQ(done->mProcessCount, 0);
    EXPECT_EQ(done->GetStatus(), TAsset::kLoaded);
}

TEST_F(LoaderTest, AWaitDuringTheStartUpDelayIsServedAtOnce)
{
    // The delay is far longer than the wait may take, even on a loaded machine.
    TPlatform::SetConfig("loaderstartdelay", "20000");
    auto background = MakeAsset("background"), urgent = MakeAsset("urgent");
    TLoader loader;
    loader.QueueToLoad(background, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(background->GetStatus(), TAsset::kNotLoaded) << "background work waits out the delay";

    const auto start = std::chrono::steady_clock::now();
    loader.QueueToLoad(urgent, true);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(urgent->GetStatus(), TAsset::kLoaded);
    // Three seconds is well under the 20 second delay, so a wait that sat the delay out would fail
    // here.
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_NE(urgent->mProcessThread.load(), std::this_thread::get_id()) << "served by the loader thread";
    // The limit of 3000 ms is again shorter than what is left of the delay, so success means that
    // the delay was ended, not that it ran out.
    EXPECT_TRUE(WaitUntil([&] { return background->GetStatus() == TAsset::kLoaded; }, 3000))
        << "the delay is over for the rest of the queue too";
}

TEST_F(LoaderTest, AWaitOnTheLoaderThreadReturnsAtOnce)
{
    auto inner = MakeAsset("inner");
    std::atomic<int32_t> innerStatusSeen{-1};
    auto outer = MakeAsset("outer");
    TLoader loader;
    // Waiting here could never end, because the thread that would load the inner asset is the one
    // that is asking. The status is noted inside the hook, straight after the call returns.
    outer->mOnProcess = [&](TTestAsset&) {
        loader.QueueToLoad(inner, true);
        innerStatusSeen = inner->GetStatus();
    };
    loader.QueueToLoad(outer, true);
    EXPECT_EQ(outer->GetStatus(), TAsset::kLoaded);
    EXPECT_EQ(innerStatusSeen, TAsset::kNotLoaded);
    // Gives the loader time to pick up the inner asset, in case the call had queued it after all.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(inner->mProcessCount, 0); // nothing was queued
}

TEST_F(LoaderTest, AWaitWithoutALoaderThreadLoadsOnTheCaller)
{
    struct Case
    {
        const char* what;
        bool contextFails;
    };
    for (const Case& c : {Case{"the loader thread could not make its context", true},
                          Case{"the loader thread has been stopped", false}})
    {
        SCOPED_TRACE(c.what);
        // The context is chosen before the loader is made, because the first case needs the new
        // thread to fail as it starts.
        UseContext(c.contextFails ? nullptr : mShared);
        // Made before the loader, so that a message from a thread that ends early is caught too.
        Testing::TDebugCapture capture;
        TLoader loader;
        if (!c.contextFails)
            loader.KillThreadAndWait();
        auto queued = MakeAsset("queued");
        loader.QueueToLoad(queued, false);
        // The asset already sits in a queue that no thread serves. The wait has to load it here
        // and count it once, instead of blocking for ever.
        loader.QueueToLoad(queued, true);

        EXPECT_EQ(queued->GetStatus(), TAsset::kLoaded);
        EXPECT_EQ(queued->mProcessCount, 1);
        EXPECT_EQ(queued->mProcessThread.load(), std::this_thread::get_id());
        EXPECT_FALSE(loader.IsServing());
        EXPECT_TRUE(capture.Contains("TLoader: the loader thread has ended"));
    }
}

TEST_F(LoaderTest, TwoCallersWaitingFromTwoThreadsBothGetTheirAssets)
{
    auto log = std::make_shared<TLoadLog>();
    auto gate = MakeRendererLockGate(mRenderer, log);
    auto first = MakeAsset("first", log), second = MakeAsset("second", log);
    TLoader loader;

    // The gate holds the loader until both callers have made their assets the priority.
    mRenderer->GetLock().Lock(-1);
    loader.QueueToLoad(gate, false);
    ASSERT_TRUE(WaitUntil([&] { return gate->mEntered.load(); }));
    std::thread one([&] { loader.QueueToLoad(first, true); });
    // Lets the first caller make its request before the second one starts, so that two priority
    // requests are pending together while the gate is still blocked.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::thread two([&] { loader.QueueToLoad(second, true); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    mRenderer->GetLock().Unlock();

    // Kept in a variable instead of asserted: leaving the test with unjoined threads would end the
    // whole program in the std::thread destructor.
    const bool bothLoaded =
        WaitUntil([&] { return first->GetStatus() == TAsset::kLoaded && second->GetStatus() == TAsset::kLoaded; });
    EXPECT_TRUE(bothLoaded);
    if (!bothLoaded)
    {
        // Free a caller whose asset was lost so that the test can end.
        loader.QueueToLoad(first, false);
        loader.QueueToLoad(second, false);
    }
    one.join();
    two.join();
    EXPECT_EQ(first->mProcessCount, 1);
    EXPECT_EQ(second->mProcessCount, 1);
}

TEST(ReleaseAndGrabMutex, GivesUpEveryLevelTheCallerHoldsAndTakesThemBack)
{
    // Zero covers a caller that holds nothing: the helper must then release nothing and take
    // nothing back.
    for (int held : {0, 1, 3})
    {
        SCOPED_TRACE(held);
        TMutex mutex;
        for (int i = 0; i < held; ++i)
            mutex.Lock(-1);
        {
            // The inner block sets how long the mutex is given up. The destructor takes the levels
            // back at the closing brace, before the checks below it.
            TReleaseAndGrabMutex released(mutex);
            EXPECT_EQ(released.GetReleasedLevels(), held);
            EXPECT_FALSE(mutex.IsLockedByCallingThread());
            // Another thread can take it meanwhile.
            bool taken = false;
            // The attempt must come from another thread, since the mutex can be locked repeatedly
            // by its owner. Lock(0) does not wait, and the join makes the plain bool readable
            // afterwards.
            std::thread other([&] {
                taken = mutex.Lock(0);
                if (taken)
                    mutex.Unlock();
            });
            other.join();
            EXPECT_TRUE(taken);
        }
        EXPECT_EQ(mutex.IsLockedByCallingThread(), held > 0);
        EXPECT_EQ(mutex.GetLockDepth(), held);
        for (int i = 0; i < held; ++i)
            mutex.Unlock();
    }
}

TEST(ReleaseAndGrabMutex, LeavesAMutexHeldByAnotherThreadAlone)
{
    TMutex mutex;
    std::atomic<bool> locked{false}, done{false};
    std::thread holder([&] {
        mutex.Lock(-1);
        locked = true;
        while (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        mutex.Unlock();
    });
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        TReleaseAndGrabMutex released(mutex);
        // Only levels held by the calling thread count, and here the one level belongs to the
        // holder thread.
        EXPECT_EQ(released.GetReleasedLevels(), 0);
    }
    // Still the holder's single level: the helper's destructor has neither dropped it nor added
    // one.
    EXPECT_EQ(mutex.GetLockDepth(), 1);
    done = true;
    holder.join();
}

} // namespace
} // namespace VT51::test
