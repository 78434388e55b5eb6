// Render targets: drawn into, read back, drawn onto the screen the right way up, and refused
// where they cannot be.
#include "render_fixture.h"

#include "gles/gl_utils.h"
#include "ox/mutex.h"
#include "support/debug_capture.h"

namespace VT51::test {

namespace {

// Blue, green, red, alpha bytes of a read-back pixel as 0xRRGGBB.
uint32_t Rgb(const std::vector<uint8_t>& bgra, int width, int x, int row)
{
    // Rows are packed with no padding, four bytes to a pixel: at width 64, x 5 in row 2 is pixel 2
    // * 64 + 5 = 133, so its bytes start at 532.
    const uint8_t* p = &bgra[(size_t(row) * width + size_t(x)) * 4];
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

} // namespace

TEST_F(RenderTest, RenderTargetIsDrawnIntoReadBackAndShownUpright)
{
    auto target = TTestTexture::Create("target", 64, 32, {}, true);
    auto red = TTestTexture::Solid("red", 1, 1, 0xFFFF0000u);
    ASSERT_TRUE(mRenderer->BeginRenderTarget(target));
    EXPECT_FALSE(mRenderer->RenderTargetIsScreen());
    EXPECT_TRUE(mRenderer->InDraw());
    // Both corners of the rectangle are filled, so 63 and 31 reach the last column and row of the
    // 64 x 32 target; the check at (63, 31) below relies on it.
    mRenderer->FillRect(TURect(0, 0, 63, 31), TColor(0, 0, 1, 1));
    ASSERT_TRUE(mRenderer->Begin2d());
    DrawQuad(red, 0, 0, 16, 8);
    mRenderer->End2d();
    std::vector<uint8_t> bgra(64 * 32 * 4);
    // The pixels are read before EndRenderTarget, which makes the screen the target again.
    oxGL::ReadPixelsIntoSubImage(0, 0, 64, 32, 64, 0, bgra.data());
    mRenderer->EndRenderTarget();
    EXPECT_TRUE(mRenderer->RenderTargetIsScreen());
    EXPECT_FALSE(mRenderer->InDraw());

    // Rows come back in image order: the quad drawn at the top is in the first rows.
    EXPECT_TRUE(RgbNear(Rgb(bgra, 64, 5, 2), 0xFF0000));
    // The quad covers columns 0 to 15 and rows 0 to 7, so this point lies just right of it and the
    // next one below it. Were the rows upside down, the quad would sit in rows 24 to 31 and row 2
    // would be blue.
    EXPECT_TRUE(RgbNear(Rgb(bgra, 64, 20, 2), 0x0000FF));
    EXPECT_TRUE(RgbNear(Rgb(bgra, 64, 5, 10), 0x0000FF));
    EXPECT_TRUE(RgbNear(Rgb(bgra, 64, 63, 31), 0x0000FF));

    // Drawn as a sprite, the target shows the quad at its top left.
    ClearScreen(0, 0, 0);
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    mRenderer->GetDefault2dEffect()->SetFilteringMode(TBasicEffect::kFilterNearest);
    // At 64 x 32 the quad shows each texel on one pixel, and with nearest filtering no colours mix
    // at the red edge.
    DrawQuad(target, 100, 100, 164, 132, 0xFFFFFFFFu, TEffect::kBlendOpaque);
    mRenderer->End2d();
    EndFrame();
    SavePicture("render_target_on_screen");
    // Less the quad's corner at (100, 100), the three points are (5, 2), (5, 15) and (30, 2) in
    // the target: inside the red, below it and right of it.
    EXPECT_TRUE(RgbNear(Pixel(105, 102), 0xFF0000));
    EXPECT_TRUE(RgbNear(Pixel(105, 115), 0x0000FF));
    EXPECT_TRUE(RgbNear(Pixel(130, 102), 0x0000FF));
}

TEST_F(RenderTest, FillRectIntoARenderTargetTexture)
{
    auto target = TTestTexture::Create("target", 32, 32, {}, true);
    mRenderer->FillRect(TURect(0, 0, 31, 31), TColor(0, 1, 0, 1), target);
    // Corners count here too: 0 to 3 is four pixels each way, so (3, 3) turns red and (4, 4) stays
    // green.
    mRenderer->FillRect(TURect(0, 0, 3, 3), TColor(1, 0, 0, 1), target);
    ClearScreen(0, 0, 0);
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    mRenderer->GetDefault2dEffect()->SetFilteringMode(TBasicEffect::kFilterNearest);
    DrawQuad(target, 0, 0, 32, 32, 0xFFFFFFFFu, TEffect::kBlendOpaque);
    mRenderer->End2d();
    EndFrame();
    EXPECT_TRUE(RgbNear(Pixel(1, 1), 0xFF0000));
    EXPECT_TRUE(RgbNear(Pixel(3, 3), 0xFF0000));
    EXPECT_TRUE(RgbNear(Pixel(4, 4), 0x00FF00));
    EXPECT_TRUE(RgbNear(Pixel(31, 31), 0x00FF00));
}

TEST_F(RenderTest, RenderTargetInsideAFrameIsRefusedWithoutTakingTheLock)
{
    auto target = TTestTexture::Create("target", 16, 16, {}, true);
    BeginFrame();
    // The depth is taken inside the open frame and compared afterwards, since a refused call that
    // kept the lock would leave it one deeper and EndFrame could not bring it back to 0.
    const int32_t depth = mRenderer->GetLock().GetLockDepth();
    EXPECT_FALSE(mRenderer->BeginRenderTarget(target));
    EXPECT_EQ(mRenderer->GetLock().GetLockDepth(), depth);
    EXPECT_TRUE(mRenderer->RenderTargetIsScreen());
    EndFrame();
    EXPECT_EQ(mRenderer->GetLock().GetLockDepth(), 0);
}

TEST_F(RenderTest, SlowTextureCannotBecomeARenderTarget)
{
    auto slow = TTestTexture::Create("memory only", 16, 16, {}, true, true);
    // The capture has to exist before the refused call to catch its message.
    Testing::TDebugCapture capture;
    EXPECT_FALSE(mRenderer->BeginRenderTarget(slow));
    EXPECT_EQ(mRenderer->GetLock().GetLockDepth(), 0);
    EXPECT_FALSE(mRenderer->InDraw());
    EXPECT_TRUE(capture.Contains("Attempt to set slow texture (memory only) as render target"));
    // The screen still draws.
    BeginFrame();
    EndFrame();
}

} // namespace VT51::test
