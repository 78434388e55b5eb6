// The whole engine in one process on the sample folder: the application shell drives start-up,
// frames and the road of a touch through the sample game's hooks; the sample dialog shows, a
// click on its chime button plays the sound and starts the sparkles, a click on its close
// button ends the program through the orderly shut-down with status 0. The checked frames are
// saved as pictures.
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gles/gl_api.h"
#include "ox/assetmanager.h"
#include "ox/oxentry.h"
#include "ox/proxytexture.h"
#include "ox/soundmanager.h"
#include "ox/modalwindow.h"
#include "ox/textureatlas.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "../../samples/sample_hooks.h"
#include "sdl/app_delegate.h"
#include "sdl/application.h"
#include "sdl/gl_view.h"
#include "support/debug_capture.h"
#include "support/gl_test_context.h"
#include "support/scratch_platform.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFrameMs = 16;

class SampleSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy(fs::path(OX_TEST_SOURCE_DIR) / "samples/assets", fs::path(mResources.Root()) / "assets",
                 fs::copy_options::recursive);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        char program[] = "vellop";
        char* argv[] = {program};
        oxPreInit();
        oxSetGameRoutines(1, argv, oxInit, oxEvent, oxDraw, oxUpdate, oxShutDown, false);
        mDelegate = std::make_unique<TAppDelegate>();
        mApplication = std::make_unique<TApplication>(mDelegate.get());
        ASSERT_TRUE(mApplication->Launch());
        ASSERT_NE(TGLView::GetInstance(), nullptr) << "no OpenGL ES 1.1 context on this machine";
    }

    void TearDown() override
    {
        if (mApplication && !mApplication->IsTerminated()) mApplication->Terminate(0);
        mApplication.reset();
        mDelegate.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count && !mApplication->IsTerminated(); ++i)
        {
            // Real time: the loader thread's start-up delay runs on the platform clock.
            SDL_Delay(kFrameMs);
            mApplication->Tick();
        }
    }

    // Frames until the condition holds (at most the limit); answers whether it did.
    template <class TCondition>
    bool FramesUntil(TCondition condition, int limit = 600)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    // A click at a point of the logical screen, as the window system delivers it: mouse down
    // and up at the window position that shows that point.
    void Click(int x, int y)
    {
        float windowX = 0, windowY = 0;
        ToWindow(float(x) + 0.5f, float(y) + 0.5f, windowX, windowY);
        for (uint32_t type : {uint32_t(SDL_MOUSEBUTTONDOWN), uint32_t(SDL_MOUSEBUTTONUP)})
        {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = int(windowX);
            event.button.y = int(windowY);
            event.common.timestamp = SDL_GetTicks();
            SDL_PushEvent(&event);
            Frames(1);
        }
    }

    // The view maps window positions onto the logical screen by scale and offset: invert it.
    static void ToWindow(float x, float y, float& windowX, float& windowY)
    {
        TGLView* view = TGLView::GetInstance();
        float x0, y0, x1, y1;
        view->WindowToView(0, 0, x0, y0);
        view->WindowToView(100, 100, x1, y1);
        windowX = (x - x0) * 100.0f / (x1 - x0);
        windowY = (y - y0) * 100.0f / (y1 - y0);
    }

    // The last frame as drawn (logical size), top row first.
    std::vector<uint8_t> ReadFrame()
    {
        TGLView* view = TGLView::GetInstance();
        view->MakeContextCurrent();
        gGl.BindFramebufferOES(GL_FRAMEBUFFER_OES, view->GetFrameTarget());
        std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const size_t stride = size_t(kWidth) * 4;
        for (int y = 0; y < kHeight / 2; ++y)
            std::swap_ranges(pixels.begin() + y * stride, pixels.begin() + (y + 1) * stride,
                             pixels.begin() + (kHeight - 1 - y) * stride);
        return pixels;
    }

    std::vector<uint8_t> SaveFrame(const std::string& name)
    {
        std::vector<uint8_t> pixels = ReadFrame();
        EXPECT_TRUE(test::SavePng(test::TestOutputDir() + "/" + name, pixels, kWidth, kHeight));
        return pixels;
    }

    static uint32_t Rgb(const std::vector<uint8_t>& pixels, int x, int y)
    {
        const uint8_t* p = &pixels[(size_t(y) * kWidth + size_t(x)) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }

    // Pixels that differ between two frames inside a box.
    static int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1)
    {
        int changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) changed += Rgb(a, x, y) != Rgb(b, x, y) ? 1 : 0;
        return changed;
    }

    static TWindow* DialogChild(const char* name)
    {
        TWindowManager* windows = TWindowManager::GetInstance();
        TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
        return top ? top->GetChildWindow(name, -1) : nullptr;
    }

    static TRect RectOf(const char* name)
    {
        TRect rect;
        if (TWindow* window = DialogChild(name)) window->GetWindowRect(&rect);
        return rect;
    }

    TScratchResources mResources;
    TDebugCapture mDebug;
    std::unique_ptr<TAppDelegate> mDelegate;
    std::unique_ptr<TApplication> mApplication;
};

TEST_F(SampleSession, TheDialogWorksFromStartUpToAnOrderlyShutDown)
{
    // Start-up, the enter hook, the main script's coroutine and the asset list.
    ASSERT_TRUE(FramesUntil([] { return DialogChild("close") != nullptr; })) << mDebug.Text();
    for (const char* name : {"dialog", "panel", "logo", "story", "volume", "playername", "chime", "close"})
        EXPECT_NE(nullptr, DialogChild(name)) << name;
    Frames(30); // pictures loaded in the background reach the screen
    const std::vector<uint8_t> before = SaveFrame("e2e_sample_dialog.png");

    const TRect dialog = RectOf("dialog");
    EXPECT_EQ(TRect(312, 234, 712, 534), dialog);
    const TRect logo = RectOf("logo");
    EXPECT_NE(0u, Rgb(before, (logo.left + logo.right) / 2, (logo.top + logo.bottom) / 2)) << "the picture shows";
    EXPECT_NE(Rgb(before, 5, 5), Rgb(before, dialog.left + 100, dialog.top + 100)) << "the panel shows";
    const TRect story = RectOf("story");
    EXPECT_GT(Changed(before, std::vector<uint8_t>(before.size(), 0), story.left, story.top, story.right, story.bottom),
              0);

    // The chime: the sound plays and the sparkles draw above the windows.
    const TRect chime = RectOf("chime");
    Click((chime.left + chime.right) / 2, (chime.top + chime.bottom) / 2);
    ASSERT_TRUE(FramesUntil([] { return Sample::ParticlesDrawnLastFrame() > 0; }, 30)) << mDebug.Text();
    EXPECT_EQ(1, Sample::RunningEffectCount());
    ASSERT_NE(nullptr, TSoundManager::GetInstance());
    EXPECT_GE(TSoundManager::GetInstance()->GetInstanceCount(), 1u) << "the chime is playing\n" << mDebug.Text();
    Frames(3);
    const std::vector<uint8_t> sparkles = SaveFrame("e2e_sample_sparkles.png");
    EXPECT_GT(Changed(before, sparkles, chime.left - 150, chime.top - 150, chime.right + 150, chime.bottom + 150), 20)
        << "sparkles around the button";
    // The burst is short: the effect ends by itself.
    EXPECT_TRUE(FramesUntil([] { return Sample::RunningEffectCount() == 0; }, 300));

    // The close button ends the dialog, and the main script ends the program.
    const TRect close = RectOf("close");
    Click((close.left + close.right) / 2, (close.top + close.bottom) / 2);
    EXPECT_TRUE(FramesUntil([this] { return mApplication->IsTerminated(); }, 120)) << mDebug.Text();
    EXPECT_EQ(0, mApplication->GetExitStatus());
    EXPECT_TRUE(mDebug.Contains("Sample: quitting (closed)")) << mDebug.Text();
    EXPECT_TRUE(mDebug.Contains("Sample game ends.")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
}

// The texture's image, width x height 0xAARRGGBB words, rows top first, read through a
// read-only lock on the calling thread; empty when it cannot be read.
std::vector<uint32_t> LockedPixels(const TTexturePtr& texture)
{
    std::vector<uint32_t> out;
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    if (!texture->Lock(&pixels, &pitch, TTexture::kLockReadOnly)) return out;
    for (uint32_t y = 0; y < texture->GetHeight(); ++y)
        for (uint32_t x = 0; x < texture->GetWidth(); ++x) out.push_back(pixels[size_t(y) * pitch + x].value);
    texture->Unlock();
    return out;
}

// The pixels of the image that stand in the page at the proxy's place (turned back upright when
// the proxy is stored turned).
std::vector<uint32_t> ProxyPixelsInPage(TProxyTexture& proxy, const std::vector<uint32_t>& page, uint32_t pageWidth,
                                        uint32_t width, uint32_t height)
{
    std::vector<uint32_t> out;
    const TRect& r = proxy.GetRect();
    const bool turned = proxy.IsRotated();
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            // A turned image's rows are the page's columns, from the bottom up.
            const uint32_t px = turned ? uint32_t(r.left) + y : uint32_t(r.left) + x;
            const uint32_t py = turned ? uint32_t(r.top) + width - 1 - x : uint32_t(r.top) + y;
            out.push_back(page[size_t(py) * pageWidth + px]);
        }
    return out;
}

TEST_F(SampleSession, TheLoaderThreadBuildsTheSpriteAtlasThatReadsBackAsItsSources)
{
    TTextureAtlasPtr atlas;
    ASSERT_TRUE(FramesUntil([&atlas] {
        TAssetManager* assets = TAssetManager::GetInstance();
        atlas = oxClassCast<TTextureAtlas>(assets ? assets->GetAsset("sprites") : nullptr);
        return atlas && atlas->GetStatus() != TAsset::eNotLoaded;
    })) << mDebug.Text();
    ASSERT_EQ(TAsset::eLoaded, atlas->GetStatus()) << mDebug.Text();
    ASSERT_EQ(1u, atlas->GetPageCount());
    const TTexturePtr page = atlas->GetPage(0);

    TGLView::GetInstance()->MakeContextCurrent();
    bool turned = false;
    for (int restored = 0; restored < 2; ++restored)
    {
        SCOPED_TRACE(restored ? "restored from the saved copy" : "as built by the loader thread");
        const std::vector<uint32_t> pixels = LockedPixels(page);
        ASSERT_EQ(size_t(page->GetWidth()) * page->GetHeight(), pixels.size()) << "the page reads back";
        for (const auto& file : fs::directory_iterator(fs::path(mResources.Root()) / "assets/sprites"))
        {
            const std::string fileName = "sprites/" + file.path().filename().string();
            SCOPED_TRACE(fileName);
            const str name(fileName.c_str());
            const TProxyTexturePtr proxy = oxClassCast<TProxyTexture>(TTexture::Get(name));
            ASSERT_TRUE(proxy) << "drawn from the atlas";
            EXPECT_EQ(page, proxy->GetBackingTexture());
            turned = turned || proxy->IsRotated();
            // The source decoded afresh into memory, away from the atlas.
            const TTexturePtr source = TTexture::Get(name + "?slow,noqueue");
            ASSERT_TRUE(source);
            const std::vector<uint32_t> expected = LockedPixels(source);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(expected,
                      ProxyPixelsInPage(*proxy, pixels, page->GetWidth(), source->GetWidth(), source->GetHeight()));
        }
        atlas->Release();
        atlas->Restore();
    }
    EXPECT_TRUE(turned) << "the sample's banner is laid turned";
    EXPECT_FALSE(mDebug.Contains("TTextureAtlasData")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("cannot be read back")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
