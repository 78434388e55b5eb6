// The loader thread's context and the main thread's take turns at the GL driver: a software
// driver whose contexts share one rasteriser was left waiting for ever in a buffer swap when
// both sent it work at once. Every device call either thread makes goes through the function
// table, so a layer over it sees whether the caller held the renderer lock, which the main
// thread's frames hold from their first draw to their buffer swap.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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

void NoteCall(EGlFunction function)
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    const bool inTurn = !renderer || renderer->GetLock().IsLockedByCallingThread();
    TLoader* loader = TLoader::GetInstance();
    if (loader && loader->IsLoaderThread())
    {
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

TEST_F(ShellTest, TheLoaderThreadsDeviceCallsAndTheFramesTakeTurns)
{
    // Pictures for the loader thread to upload while the main thread draws its frames.
    constexpr int kPictures = 24;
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
    const TTurnWatch watch;
    StartUp();
    ASSERT_NE(TAssetManager::GetInstance(), nullptr);
    std::vector<TTexturePtr> textures;
    // Each frame draws the pictures loaded so far.
    gLog.drawing = [&textures] {
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->FillRect(TURect(0, 0, 63, 63), TColor(0, 0, 0, 1));
        for (const TTexturePtr& texture : textures)
            if (texture->GetStatus() == TAsset::kLoaded)
                texture->DrawSprite(32.0f, 32.0f);
    };
    for (int i = 0; i < kPictures; ++i)
        textures.push_back(TTexture::Get(str(("turns/p" + std::to_string(i) + ".png").c_str())));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto loaded = [&] {
        for (const TTexturePtr& texture : textures)
            if (texture->GetStatus() == TAsset::kNotLoaded)
                return false;
        return true;
    };
    while (!loaded() && std::chrono::steady_clock::now() < deadline)
    {
        tInTick = true;
        Tick(16);
        tInTick = false;
    }
    ASSERT_TRUE(loaded()) << "the loader thread did not load the pictures";
    for (const TTexturePtr& texture : textures)
        EXPECT_EQ(texture->GetStatus(), TAsset::kLoaded);

    EXPECT_GT(gLoaderCalls.load(), 0) << "the loader thread uploaded nothing";
    EXPECT_GT(gFrameCalls.load(), 0) << "no frame was drawn meanwhile";
    const std::string first = GlFunctionName(EGlFunction(gFirstOutOfTurn.load()));
    EXPECT_EQ(gLoaderCallsOutOfTurn.load(), 0)
        << "of " << gLoaderCalls.load() << " calls on the loader thread; the first: " << first;
    EXPECT_EQ(gFrameCallsOutOfTurn.load(), 0)
        << "of " << gFrameCalls.load() << " calls in the frames; the first: " << first;
    gLog.drawing = nullptr;
    textures.clear();
}

} // namespace
} // namespace VT51::Testing
