// The whole engine in one process on the sample folder: the application shell drives start-up,
// frames and the road of a touch through the sample game's hooks; the sample dialog shows, a
// click on its chime button plays the sound and starts the sparkles, a click on its close
// button ends the program through the orderly shut-down with status 0. The checked frames are
// saved as pictures.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ox/assetmanager.h"
#include "ox/oxentry.h"
#include "ox/proxytexture.h"
#include "ox/soundmanager.h"
#include "ox/modalwindow.h"
#include "ox/textureatlas.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "../../samples/sample_hooks.h"
#include "sdl/application.h"
#include "sdl/gl_view.h"
#include "support/app_session.h"
#include "support/debug_capture.h"
#include "support/gl_test_context.h"
#include "support/scratch_platform.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

class SampleSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy(fs::path(OX_TEST_SOURCE_DIR) / "samples/assets", fs::path(mResources.Root()) / "assets",
                 fs::copy_options::recursive);
        mSession = std::make_unique<TAppSession>();
        ASSERT_TRUE(mSession->Launched()) << "no OpenGL ES 1.1 context on this machine";
    }

    void TearDown() override { mSession.reset(); }

    void Frames(int count) { mSession->Frames(count); }
    template <class TCondition>
    bool FramesUntil(TCondition condition, int limit = 900)
    {
        return mSession->FramesUntil(condition, limit);
    }
    void Click(int x, int y) { mSession->Click(x, y); }
    std::vector<uint8_t> SaveFrame(const std::string& name) { return mSession->SaveFrame(name); }

    static uint32_t Rgb(const std::vector<uint8_t>& pixels, int x, int y) { return TAppSession::Rgb(pixels, x, y); }

    // Pixels that differ between two frames inside a box.
    static int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1)
    {
        int changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                changed += Rgb(a, x, y) != Rgb(b, x, y) ? 1 : 0;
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
        if (TWindow* window = DialogChild(name))
            window->GetWindowRect(&rect);
        return rect;
    }

    TScratchResources mResources;
    TDebugCapture mDebug;
    std::unique_ptr<TAppSession> mSession;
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
    EXPECT_TRUE(FramesUntil([this] { return mSession->Application().IsTerminated(); }, 120)) << mDebug.Text();
    EXPECT_EQ(0, mSession->Application().GetExitStatus());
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
    if (!texture->Lock(&pixels, &pitch, TTexture::kLockReadOnly))
        return out;
    for (uint32_t y = 0; y < texture->GetHeight(); ++y)
        for (uint32_t x = 0; x < texture->GetWidth(); ++x)
            out.push_back(pixels[size_t(y) * pitch + x].value);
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
        return atlas && atlas->GetStatus() != TAsset::kNotLoaded;
    })) << mDebug.Text();
    ASSERT_EQ(TAsset::kLoaded, atlas->GetStatus()) << mDebug.Text();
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
