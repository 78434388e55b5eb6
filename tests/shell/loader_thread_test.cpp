// The loader thread of the running application gets a usable context of its own on the headless
// video driver: a texture it loads is drawn by the main thread.
#include <GLES/gl.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ox/assetmanager.h"
#include "ox/display.h"
#include "ox/loader.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/texture.h"
#include "sdl/gl_view.h"
#include "shell/shell_fixture.h"
#include "support/image_fixtures.h"

namespace VT51::Testing {
namespace {

TEST_F(ShellTest, TextureLoadedOnTheLoaderThreadIsDrawnByTheMainThread)
{
    // A 16 x 16 PNG of one colour in the asset folder.
    test::TPngFixture png;
    png.width = png.height = 16;
    png.colorType = 2; // RGB
    for (int i = 0; i < 16 * 16; ++i)
        png.samples.insert(png.samples.end(), {0x20, 0xC0, 0x40});
    std::filesystem::create_directories(mResources.Root() + "/assets/loader");
    ASSERT_TRUE(test::WritePngFixture(mResources.Root() + "/assets/loader/green.png", png));

    Launch();
    TPlatform::SetConfig("loaderstartdelay", "0");
    StartUp();
    TAssetManager* manager = TAssetManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetLoader(), nullptr);

    TTexturePtr texture = TTexture::Get("loader/green.png");
    ASSERT_NE(texture, nullptr);
    // Only the loader thread loads it: nothing here asks for it at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (texture->GetStatus() == TAsset::kNotLoaded && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(texture->GetStatus(), TAsset::kLoaded) << "the loader thread did not load the texture";
    EXPECT_TRUE(manager->GetLoader()->IsServing());
    EXPECT_EQ(texture->GetWidth(), 16u);

    TDisplay::MakeGLContextCurrent();
    TRenderer* renderer = TRenderer::GetInstance();
    ASSERT_TRUE(renderer->BeginDraw());
    renderer->PushClippingRectangle(TURect(0, 0, 64, 64));
    renderer->PushViewport(TRect(0, 0, 64, 64));
    ASSERT_TRUE(renderer->Begin2d());
    renderer->FillRect(TURect(0, 0, 63, 63), TColor(0, 0, 0, 1));
    texture->DrawSprite(32.0f, 32.0f);
    renderer->End2d();
    renderer->PopViewport();
    renderer->PopClippingRectangle();
    renderer->EndDraw(false);
    // The frame buffer's rows run bottom-up; the sprite covers the middle of the 64 x 64 corner.
    const int rows = TGLView::GetInstance()->GetBoundsHeight();
    uint8_t rgba[4] = {};
    glReadPixels(32, rows - 1 - 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    TDisplay::ReleaseCurrentGLContext();
    EXPECT_EQ(rgba[0], 0x20);
    EXPECT_EQ(rgba[1], 0xC0);
    EXPECT_EQ(rgba[2], 0x40);
    texture.reset();
}

// A program that is closed stops its loader from the start: an atlas the loader is building winds
// down while the game saves and lets go of its objects, instead of after, which on a busy machine
// was seconds added to every close.
TEST_F(ShellTest, ClosingAsksTheLoaderToStopBeforeTheGamesExitHookRuns)
{
    Launch();
    TPlatform::SetConfig("loaderstartdelay", "0");
    StartUp();
    TLoader* loader = TAssetManager::GetInstance() ? TAssetManager::GetInstance()->GetLoader() : nullptr;
    ASSERT_NE(loader, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!loader->IsServing() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(loader->IsServing());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    ASSERT_TRUE(mApplication->IsTerminated());
    EXPECT_EQ(gLog.calls.back(), "shutdown with platform");
    EXPECT_TRUE(gLog.loaderStoppingAtExit);
    EXPECT_EQ(TLoader::GetInstance(), nullptr) << "the loader is gone with the platform";
}

} // namespace
} // namespace VT51::Testing
