// Drawing the window stack for real on a headless GL context: layers from the highest opaque
// full-screen modal window upward, clipping to the parent, overlays on top, top-modal-only mode.
#include <GLES/gl.h>

#include "ox/renderer.h"
#include "support/gl_test_context.h"
#include "ox/surfacetexture.h"
#include "window_fixture.h"

namespace VT51::test {
namespace {

constexpr int kSize = 128;

// Fills its client area with one colour and counts its drawings.
class TFill : public TWindow
{
public:
    TFill(const TColor& color, uint32_t flags = 0) : mColor(color) { SetFlags(GetFlags() | flags); }
    void Draw() override
    {
        ++mDrawn;
        TRenderer::GetInstance()->FillRect(TURect(0, 0, GetWindowWidth() - 1, GetWindowHeight() - 1), mColor);
    }
    TColor mColor;
    int mDrawn = 0;
};

class WindowDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mGl = std::make_unique<GlTestContext>(kSize, kSize);
        ASSERT_TRUE(mGl->Valid());
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->SetOption("width", std::to_string(kSize).c_str());
        renderer->SetOption("height", std::to_string(kSize).c_str());
        renderer->SetViewport(TRect(0, 0, kSize, kSize));
        mManager = std::make_unique<TWindowManager>();
        mScreen = new TScreen();
        mManager->SetScreen(mScreen);
    }
    void TearDown() override
    {
        mManager.reset();
        TRenderer::ShutDown();
        mGl.reset();
    }

    TFill* Fill(TWindow* parent, TRect rect, const TColor& color, uint32_t flags = 0)
    {
        auto* fill = new TFill(color, flags);
        parent->AdoptChild(fill, true);
        fill->SetWindowPos(rect.left, rect.top);
        fill->SetWindowSize(unsigned(rect.Width()), unsigned(rect.Height()));
        return fill;
    }
    TModalWindow* Push()
    {
        auto* modal = new TModalWindow();
        mManager->PushModal(modal);
        return modal;
    }
    uint32_t Pixel(int x, int y) const { return mGl->PixelAt(x, y) & 0xFFFFFFu; }

    std::unique_ptr<GlTestContext> mGl;
    std::unique_ptr<TWindowManager> mManager;
    TScreen* mScreen = nullptr;
};

const TColor kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kWhite(1, 1, 1, 1);

TEST_F(WindowDrawTest, TheScreenTakesTheViewportsSizeAndClearsIt)
{
    EXPECT_EQ(mScreen->GetRect(), TRect(0, 0, kSize, kSize));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mManager->DrawStack();
    EXPECT_EQ(mGl->PixelAt(64, 64), 0x00000000u); // transparent black
    EXPECT_FALSE(mManager->IsScreenInvalid());
}

TEST_F(WindowDrawTest, TheScreenDrawsTheCacheTextureOverItsClearedBackground)
{
    TSurfaceTexturePtr cache = TSurfaceTexture::Create(40, 20, true, TTexture::kTexturePlain, true, true, "cache");
    ASSERT_NE(cache, nullptr);
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(cache->Lock(&pixels, &pitch, TTexture::kLockWriteOnly));
    for (uint32_t y = 0; y < 20; ++y)
        for (uint32_t x = 0; x < 40; ++x)
            pixels[y * pitch + x].value = 0xFF0000FF;
    cache->Unlock();
    mManager->SetCache(cache);
    cache.reset();                 // the window manager holds it
    TModalWindow* dialog = Push(); // the screen is not on top: the cache is drawn all the same
    Fill(dialog, TRect(100, 100, 110, 110), kRed);
    mManager->DrawStack();
    EXPECT_EQ(Pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(Pixel(39, 19), 0x0000FFu);
    EXPECT_EQ(Pixel(45, 5), 0x000000u);
    EXPECT_EQ(Pixel(5, 25), 0x000000u);
    EXPECT_EQ(Pixel(105, 105), 0xFF0000u); // the windows above it

    // Released (event type 11): only the clear remains.
    const TEvent release = MakeTEvent(11, 0, TPoint(0, 0), 0);
    mManager->HandleEvent(&release);
    EXPECT_EQ(mManager->GetCache(), nullptr);
    mManager->DrawStack();
    EXPECT_EQ(Pixel(5, 5), 0x000000u);
}

TEST_F(WindowDrawTest, LayersBelowAnOpaqueFullScreenModalWindowAreNotDrawn)
{
    TModalWindow* bottom = Push();
    TFill* red = Fill(bottom, TRect(0, 0, kSize, kSize), kRed);
    TModalWindow* middle = Push();
    TFill* green = Fill(middle, TRect(0, 0, kSize, kSize), kGreen, TWindow::kOpaque);
    TModalWindow* top = Push();
    top->SetWindowSize(kSize, kSize);
    Fill(top, TRect(10, 10, 30, 30), kBlue);
    EXPECT_NE(middle->GetFlags() & TWindow::kOpaque, 0u); // its opaque child covers it

    mManager->DrawStack();
    EXPECT_EQ(red->mDrawn, 0);
    EXPECT_EQ(green->mDrawn, 1);
    EXPECT_EQ(Pixel(64, 64), 0x00FF00u);
    EXPECT_EQ(Pixel(15, 15), 0x0000FFu);

    // Without the opaque flag the layers below show again on the next frame.
    green->SetFlag(TWindow::kOpaque, false);
    EXPECT_EQ(middle->GetFlags() & TWindow::kOpaque, 0u);
    mManager->DrawStack();
    EXPECT_EQ(red->mDrawn, 1);

    // Top-modal-only draws the top window alone.
    mManager->SetTopModalOnly(true);
    mManager->DrawStack();
    EXPECT_EQ(red->mDrawn, 1);
    EXPECT_EQ(green->mDrawn, 2);
}

TEST_F(WindowDrawTest, ChildrenAreClippedToTheirParentAndOverlaysDrawLast)
{
    TWindow* frame = Fill(mScreen, TRect(20, 20, 60, 60), kRed);
    Fill(frame, TRect(30, 30, 100, 100), kGreen); // reaches past the frame
    Fill(frame, TRect(0, 0, 10, 10), kBlue)->SetFlag(TWindow::kVisible, false);
    auto* overlay = new TFill(kWhite);
    overlay->SetWindowPos(100, 100);
    overlay->SetWindowSize(10, 10);
    mManager->AdoptOverlayWindow(overlay);

    mManager->DrawStack();
    EXPECT_EQ(Pixel(25, 25), 0xFF0000u);   // the hidden child drew nothing
    EXPECT_EQ(Pixel(55, 55), 0x00FF00u);   // the child inside the frame
    EXPECT_EQ(Pixel(65, 65), 0x000000u);   // the child outside the frame is clipped
    EXPECT_EQ(Pixel(105, 105), 0xFFFFFFu); // the overlay
}

} // namespace
} // namespace VT51::test
