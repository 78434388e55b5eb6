// The loader thread's context and the main thread's take turns at the GL driver: a software
// driver whose contexts share one rasteriser was left waiting for ever in a buffer swap when
// both sent it work at once. Every device call either thread makes goes through the function
// table, so a layer over it sees whether the caller held the renderer lock, which the main
// thread's frames hold from their first draw to their buffer swap.
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/render/device_turn.h"
#include "gles/gl_api.h"
#include "ox/assetmanager.h"
#include "ox/color.h"
#include "ox/rect.h"
#include "ox/loader.h"
#include "ox/mutex.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/str.h"
#include "ox/texture.h"
#include "shell/shell_fixture.h"
#include "support/image_fixtures.h"
#include "support/test_asset.h"

namespace VT51::Testing {
namespace {

TGlApi gDriverTable;
std::atomic<int> gLoaderCalls{0};
std::atomic<int> gLoaderCallsOutOfTurn{0};
std::atomic<int> gFrameCallsOutOfTurn{0};
std::atomic<int> gFrameCalls{0};
// The first entry point called out of turn, for the failure's message.
std::atomic<int> gFirstOutOfTurn{-1};
// Set by the test while the main thread is inside a frame of the application.
thread_local bool tInTick = false;
// The loader thread, once it made a device call.
std::atomic<pthread_t> gLoaderThread{};
std::atomic<bool> gLoaderThreadKnown{false};

void NoteCall(EGlFunction function)
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    const bool inTurn = !renderer || renderer->GetLock().IsLockedByCallingThread();
    TLoader* loader = TLoader::GetInstance();
    if (loader && loader->IsLoaderThread())
    {
        if (!gLoaderThreadKnown.load())
        {
            gLoaderThread.store(pthread_self());
            gLoaderThreadKnown.store(true);
        }
        gLoaderCalls.fetch_add(1);
        if (!inTurn && gLoaderCallsOutOfTurn.fetch_add(1) == 0)
            gFirstOutOfTurn.store(function);
    }
    else if (tInTick)
    {
        gFrameCalls.fetch_add(1);
        if (!inTurn && gFrameCallsOutOfTurn.fetch_add(1) == 0)
            gFirstOutOfTurn.store(function);
    }
}

#define OX_GL_NOTING_(ret, name, params, args) \
    ret GL_APIENTRY Noting##name params        \
    {                                          \
        NoteCall(kGl##name);                   \
        return gDriverTable.name args;         \
    }
OX_GL_FUNCTIONS(OX_GL_NOTING_)
#undef OX_GL_NOTING_

// Stands between the engine and the driver while it lives.
class TTurnWatch
{
public:
    TTurnWatch()
    {
        GlLoadExtensions();
        gDriverTable = gGl;
#define OX_GL_INSTALL_(ret, name, params, args) gGl.name = gDriverTable.name ? &Noting##name : nullptr;
        OX_GL_FUNCTIONS(OX_GL_INSTALL_)
#undef OX_GL_INSTALL_
    }
    ~TTurnWatch()
    {
        gGl = gDriverTable;
    }
    TTurnWatch(const TTurnWatch&) = delete;
    TTurnWatch& operator=(const TTurnWatch&) = delete;
};

// A thread that is slow to run again once woken, as a busy machine makes it: while it waits for
// its turn, a signal holds it this long.
constexpr long kSlowWakeNs = 20'000'000;

void HoldTheThread(int)
{
    timespec hold{0, kSlowWakeNs};
    nanosleep(&hold, nullptr);
}

// Makes the loader thread slow to wake while it lives: each frame that finds it waiting for its
// turn holds it for a while before the frame ends and gives the lock back.
class TSlowLoaderWake
{
public:
    TSlowLoaderWake()
    {
        struct sigaction hold = {};
        hold.sa_handler = &HoldTheThread;
        hold.sa_flags = SA_RESTART;
        sigemptyset(&hold.sa_mask);
        sigaction(SIGUSR2, &hold, &mBefore);
    }
    ~TSlowLoaderWake() { sigaction(SIGUSR2, &mBefore, nullptr); }
    TSlowLoaderWake(const TSlowLoaderWake&) = delete;
    TSlowLoaderWake& operator=(const TSlowLoaderWake&) = delete;

    // Called inside a frame, which holds the lock: a thread waiting for its turn then waits in it.
    static void HoldTheWaitingLoader()
    {
        if (gLoaderThreadKnown.load() && ThreadsWaitingForADeviceTurn() > 0)
            pthread_kill(gLoaderThread.load(), SIGUSR2);
    }

private:
    struct sigaction mBefore = {};
};

// The loader thread uploads pictures while the main thread draws frames back to back, each frame
// drawing the pictures loaded so far.
class DeviceTurns : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        for (std::atomic<int>* count : {&gLoaderCalls, &gLoaderCallsOutOfTurn, &gFrameCalls, &gFrameCallsOutOfTurn})
            count->store(0);
        gFirstOutOfTurn.store(-1);
        gLoaderThreadKnown.store(false);
        std::filesystem::create_directories(mResources.Root() + "/assets/turns");
        test::TPngFixture png;
        png.width = png.height = 64;
        png.colorType = 2; // RGB
        for (int i = 0; i < 64 * 64; ++i)
            png.samples.insert(png.samples.end(), {0x80, 0x40, 0x20});
        for (int i = 0; i < kPictures; ++i)
            ASSERT_TRUE(test::WritePngFixture(mResources.Root() + "/assets/turns/p" + std::to_string(i) + ".png", png));
        Launch();
        TPlatform::SetConfig("loaderstartdelay", "0");
        mWatch = std::make_unique<TTurnWatch>();
        StartUp();
        ASSERT_NE(TAssetManager::GetInstance(), nullptr);
    }
    void TearDown() override
    {
        gLog.drawing = nullptr;
        mTextures.clear();
        mWatch.reset();
        ShellTest::TearDown();
    }

    // Asks for the pictures and draws frames until they are loaded or the frames run out;
    // answers the frames drawn. The hook runs inside each frame.
    int FramesUntilLoaded(int mostFrames, const std::function<void()>& inEachFrame = {})
    {
        mInEachFrame = inEachFrame;
        gLog.drawing = [this] {
            TRenderer* renderer = TRenderer::GetInstance();
            renderer->FillRect(TURect(0, 0, 63, 63), TColor(0, 0, 0, 1));
            for (const TTexturePtr& texture : mTextures)
                if (texture->GetStatus() == TAsset::kLoaded)
                    texture->DrawSprite(32.0f, 32.0f);
            if (mInEachFrame)
                mInEachFrame();
        };
        for (int i = 0; i < kPictures; ++i)
            mTextures.push_back(TTexture::Get(str(("turns/p" + std::to_string(i) + ".png").c_str())));
        int frames = 0;
        while (!Loaded() && frames < mostFrames)
        {
            tInTick = true;
            Tick(16);
            tInTick = false;
            ++frames;
        }
        mInEachFrame = nullptr;
        return frames;
    }
    bool Loaded() const
    {
        for (const TTexturePtr& texture : mTextures)
            if (texture->GetStatus() == TAsset::kNotLoaded)
                return false;
        return true;
    }

    static constexpr int kPictures = 24;
    std::vector<TTexturePtr> mTextures;
    std::unique_ptr<TTurnWatch> mWatch;
    std::function<void()> mInEachFrame;
};

TEST_F(DeviceTurns, TheLoaderThreadsDeviceCallsAndTheFramesTakeTurns)
{
    FramesUntilLoaded(5000);
    ASSERT_TRUE(Loaded()) << "the loader thread did not load the pictures";
    for (const TTexturePtr& texture : mTextures)
        EXPECT_EQ(texture->GetStatus(), TAsset::kLoaded);

    EXPECT_GT(gLoaderCalls.load(), 0) << "the loader thread uploaded nothing";
    EXPECT_GT(gFrameCalls.load(), 0) << "no frame was drawn meanwhile";
    const std::string first = GlFunctionName(EGlFunction(gFirstOutOfTurn.load()));
    EXPECT_EQ(gLoaderCallsOutOfTurn.load(), 0)
        << "of " << gLoaderCalls.load() << " calls on the loader thread; the first: " << first;
    EXPECT_EQ(gFrameCallsOutOfTurn.load(), 0)
        << "of " << gFrameCalls.load() << " calls in the frames; the first: " << first;
}

// Frames back to back leave the loader no pause of theirs to come in by: a loader that asks for
// its turn gets it before the next frame, however long it takes to wake. (Given only a slice of
// time at the start of each frame, it got none: 0-2 of the 24 pictures after 82 frames.) The
// frames drawn while it decodes a picture, off its turn, count too, hence a few per picture.
TEST_F(DeviceTurns, ALoaderSlowToWakeGetsThroughWithinAFewFramesAPicture)
{
    const TSlowLoaderWake slow;
    constexpr int kMostFrames = 6 * kPictures + 10;
    const int frames = FramesUntilLoaded(kMostFrames, &TSlowLoaderWake::HoldTheWaitingLoader);
    int loaded = 0;
    for (const TTexturePtr& texture : mTextures)
        loaded += texture->GetStatus() == TAsset::kLoaded ? 1 : 0;
    EXPECT_EQ(loaded, kPictures) << "after " << frames << " frames";
    EXPECT_EQ(gLoaderCallsOutOfTurn.load(), 0);
    EXPECT_EQ(gFrameCallsOutOfTurn.load(), 0);
}

// A load with nothing for the device (a sound, a document) sends nothing and sets no state back:
// it waits for no turn, so frames back to back never hold it up. (Each one's flush and rest had
// waited for a frame of its own: 3,000 of them took 3,000 frames.)
TEST_F(DeviceTurns, LoadsWithNothingForTheDeviceWaitForNoTurn)
{
    FramesUntilLoaded(5000);
    ASSERT_TRUE(Loaded());
    // The loader thread's rest after the pictures.
    for (int i = 0; i < 10; ++i)
        Tick(16);
    gLoaderCalls.store(0);

    // Queued inside a frame, as the game queues its loads.
    constexpr int kLoads = 40;
    std::vector<std::shared_ptr<test::TTestAsset>> loads;
    const TSlowLoaderWake slow;
    int framesFindingItWaiting = 0;
    gLog.drawing = [&framesFindingItWaiting, &loads] {
        if (loads.empty())
            for (int i = 0; i < kLoads; ++i)
            {
                loads.push_back(std::make_shared<test::TTestAsset>("plain"));
                TAssetManager::GetInstance()->QueueToLoad(loads.back(), false);
            }
        if (ThreadsWaitingForADeviceTurn() > 0)
            ++framesFindingItWaiting;
        TSlowLoaderWake::HoldTheWaitingLoader();
    };
    const auto done = [&loads] {
        if (loads.empty())
            return false;
        for (const auto& load : loads)
            if (load->GetStatus() == TAsset::kNotLoaded)
                return false;
        return true;
    };
    for (int frames = 0; frames < 5000 && !done(); ++frames)
        Tick(16);
    ASSERT_TRUE(done());
    EXPECT_EQ(framesFindingItWaiting, 0);
    EXPECT_EQ(gLoaderCalls.load(), 0) << "the loader thread sent the device something";
}

} // namespace
} // namespace VT51::Testing
