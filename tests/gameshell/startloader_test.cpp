// The start loader: its ring follows the progress, it drives the configuration load a slice a
// frame, and it hands over to the menus once, however often 100 is reported; the main menu's
// picture list starts building once the configuration is loaded; the device's first draws are
// done in its frames, each within the slice, before the hand-over.
#include <lua.hpp>

#include <algorithm>

#include "ox/file.h"
#include "ox/luatable.h"
#include "ox/oxos.h"
#include "ox/windowstyle.h"
#include "shell/startloader.h"
#include "shell_fixture.h"
#include "texture/texture_fixture.h"
#include "toolkit/picturelists.h"
#include "toolkit/resourcemanager.h"

namespace shell_test {
namespace {

using Calls = std::vector<std::string>;
using VT51::str;

class StartLoaderTest : public VT51::test::TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::ScanFolderForResources(str(OX_TEST_SOURCE_DIR "/assets"), str("."));
        mScripts = std::make_unique<TRecordingScript>();
        mUtils = TUtils::Create();
        mLoader = new TVLStartLoader();
        lua_State* L = mScripts->Script()->GetOwnState();
        ASSERT_EQ(0, luaL_dostring(L, "return { progress_pos_x = 512, progress_pos_y = 600 }"));
        std::unique_ptr<VT51::TLuaTable> table(new VT51::TLuaTable(L));
        VT51::TWindowStyle style(table.get());
        mLoader->Init(style);
    }
    void TearDown() override
    {
        delete mLoader;
        TResourceManager::Delete();
        TUtils::Delete();
        mScripts.reset();
        VT51::TFile::ShutDownFileSystem();
        TextureTest::TearDown();
    }

    int Frame() const { return mLoader->GetPicture()->GetCurrentFrame(); }

    std::unique_ptr<TRecordingScript> mScripts;
    TUtils* mUtils = nullptr;
    TVLStartLoader* mLoader = nullptr;
};

TEST_F(StartLoaderTest, TheRingShowsTheShareOfItsTwentyFrames)
{
    ASSERT_EQ(20, mLoader->GetPicture()->GetNumFrames()) << "ui/surfaces/timer";
    EXPECT_EQ(0, Frame());
    EXPECT_FLOAT_EQ(512.0f, mLoader->GetPicture()->mDrawSpec.mMatrix[2].x);
    EXPECT_FLOAT_EQ(600.0f, mLoader->GetPicture()->mDrawSpec.mMatrix[2].y);
    const struct
    {
        int percent;
        int frame;
    } cases[] = {{50, 10}, {99, 19}, {-3, 0}, {5, 1}, {0, 0}};
    for (const auto& c : cases)
    {
        mScripts->Eval("SetProgress(" + std::to_string(c.percent) + ")");
        EXPECT_EQ(c.frame, Frame()) << c.percent << " %";
    }
    EXPECT_TRUE(mScripts->Take().empty());
}

TEST_F(StartLoaderTest, HandsOverOnceWhateverRepeatsTheHundred)
{
    mUtils->SetFadeCount(2);
    mLoader->SetWarmUp([](double) { return true; });
    mScripts->Eval("SetProgress(60)");
    for (const char* call : {"SetProgress(100)", "SetProgress(100)", "SetProgress(140)"})
    {
        mScripts->Eval(call);
        mLoader->OnTaskAnimate();
    }
    mLoader->OnTaskAnimate();
    EXPECT_EQ((Calls{"CreateScenes()", "CloseWindow()"}), mScripts->Take());
    EXPECT_EQ(1, mUtils->GetFadeCount()) << "lowered once";
    EXPECT_EQ(12, Frame()) << "the hand-over leaves the ring";
}

TEST_F(StartLoaderTest, SetProgressGoesWithTheWindow)
{
    EXPECT_EQ("function", mScripts->Eval("type(SetProgress)"));
    delete mLoader;
    mLoader = nullptr;
    EXPECT_EQ("nil", mScripts->Eval("SetProgress"));
}

TEST_F(StartLoaderTest, LoadsTheConfigurationASliceAFrameThenHandsOver)
{
    TResourceManager::Create(true);
    mLoader->OnTaskAnimate();
    TResourceManager* resources = TResourceManager::GetInstance();
    ASSERT_NE(nullptr, resources);
    EXPECT_FALSE(resources->IsRebuildPending()) << "the first frame rebuilds the manager";
    EXPECT_GT(resources->GetQueuedTotal(), 0u) << "with every configuration file queued";
    EXPECT_TRUE(mLoader->IsMenuDataCreated());
    for (int frame = 0; frame < 200 && !resources->IsConfigLoaded(); ++frame)
        mLoader->OnTaskAnimate();
    ASSERT_TRUE(resources->IsConfigLoaded());
    EXPECT_FALSE(mLoader->HasHandedOver()) << "the menus are built in a frame of their own";
    for (int frame = 0; frame < 200 && !mLoader->HasHandedOver(); ++frame)
        mLoader->OnTaskAnimate();
    EXPECT_EQ(TResourceManager::GetInstance(), resources) << "rebuilt only once";
    EXPECT_TRUE(mLoader->HasHandedOver());
    EXPECT_EQ((Calls{"CreateScenes()", "CloseWindow()"}), mScripts->Take());
}

// Building atlases beside the loading slices or the device's first draws would lengthen them:
// the main menu's picture list starts in the frame both are complete. The other screens' list
// ("frontend": the map, medals, high scores, help, credits) is left to those screens, which start
// it as they open: the menu shows none of it. Each look at the clock here takes 40 ms, so a slice
// reads a file or three and the load takes many frames; the first draws take one call a frame for
// their first 60 frames.
TEST_F(StartLoaderTest, TheMenusPicturesAloneStartBuildingOnceTheConfigurationIsLoadedAndTheFirstDrawsDone)
{
    int warmUpCalls = 0;
    mLoader->SetWarmUp([&](double) { return ++warmUpCalls >= 60; });
    struct TSteppingClock
    {
        TSteppingClock()
        {
            VT51::oxSetTimeSource([] {
                static uint32_t now = 0;
                return now += 40;
            });
        }
        ~TSteppingClock() { VT51::oxSetTimeSource(nullptr); }
    } clock;
    TResourceManager::Create(true);
    int frames = 0;
    for (; frames < 2000; ++frames)
    {
        mLoader->OnTaskAnimate();
        TResourceManager* resources = TResourceManager::GetInstance();
        ASSERT_NE(nullptr, resources);
        if (resources->IsConfigLoaded() && warmUpCalls >= 60)
            break;
        EXPECT_FALSE(resources->GetPictures().IsStarted("menu")) << "frame " << frames;
        EXPECT_FALSE(resources->GetPictures().IsStarted("frontend")) << "frame " << frames;
    }
    EXPECT_GT(frames, 3) << "the load took frames";
    TResourceManager* resources = TResourceManager::GetInstance();
    ASSERT_TRUE(resources->IsConfigLoaded());
    EXPECT_FALSE(mLoader->HasHandedOver());
    EXPECT_TRUE(resources->GetPictures().IsStarted("menu"));
    for (int more = 0; more < 10; ++more)
        mLoader->OnTaskAnimate();
    EXPECT_FALSE(resources->GetPictures().IsStarted("frontend"))
        << "the menu shows none of the other screens' pictures";
}

// The device's first draws take longer than a slice (on a software driver, about 150 ms): they
// share the loader's frames, none of which runs over its slice by more than one file or one draw,
// and they are all done when the menus are built.
TEST_F(StartLoaderTest, TheFirstDrawsFitInTheLoadersSlicesAndEndBeforeTheHandOver)
{
    // Each look at the clock costs 3 ms (a file read); each of the warm-up's 30 draws costs 5 ms.
    static constexpr uint32_t kReadMs = 3;
    static constexpr uint32_t kDrawMs = 5;
    static uint32_t now = 0;
    now = 0;
    struct TWorkClock
    {
        TWorkClock()
        {
            VT51::oxSetTimeSource([] { return now += kReadMs; });
        }
        ~TWorkClock() { VT51::oxSetTimeSource(nullptr); }
    } clock;
    int drawsLeft = 30;
    bool handedOverBeforeDone = false;
    mLoader->SetWarmUp([&](double budgetMs) {
        handedOverBeforeDone |= mLoader->HasHandedOver();
        for (double spent = 0.0; drawsLeft > 0 && spent < budgetMs; spent += kDrawMs, --drawsLeft)
            now += kDrawMs;
        return drawsLeft == 0;
    });
    TResourceManager::Create(true);
    uint32_t longest = 0;
    for (int frame = 0; frame < 2000 && !mLoader->HasHandedOver(); ++frame)
    {
        const uint32_t before = now;
        mLoader->OnTaskAnimate();
        longest = std::max(longest, now - before);
    }
    ASSERT_TRUE(mLoader->HasHandedOver());
    EXPECT_EQ(0, drawsLeft) << "the first draws are done before the menus are built";
    EXPECT_FALSE(handedOverBeforeDone);
    // Over by at most one file, one draw and the look at the clock between them.
    EXPECT_LE(longest, TResourceManager::kSliceMs + 2 * kReadMs + kDrawMs);
    EXPECT_EQ((Calls{"CreateScenes()", "CloseWindow()"}), mScripts->Take());
}

} // namespace
} // namespace shell_test
