// FillRect on the screen: inclusive edges, cuts at the viewport and the screen, the clip
// stack, and viewports that reach past the screen's edge.
#include "render_fixture.h"

#include "gles/renderer_impl.h"

namespace VT51::test {

namespace {

constexpr uint32_t kRedRgb = 0xFF0000;
constexpr uint32_t kBlackRgb = 0x000000;

} // namespace

struct FillCase
{
    const char* name;
    TRect viewport;
    TURect rect;
    // Expected filled area in screen pixels (inclusive), or left > right for nothing.
    TRect filled;
};

const FillCase kFillCases[] = {
    {"inclusive right and bottom edges", {0, 0, 256, 256}, {10, 10, 20, 20}, {10, 10, 20, 20}},
    {"cut at the screen's right edge", {0, 0, 256, 256}, {250, 0, 300, 3}, {250, 0, 255, 3}},
    {"cut at the left and top edges", {0, 0, 256, 256}, {-5, -5, 3, 3}, {0, 0, 3, 3}},
    {"moved by the viewport's corner", {50, 60, 150, 160}, {0, 0, 4, 4}, {50, 60, 54, 64}},
    {"cut at the viewport", {50, 60, 150, 160}, {95, 95, 120, 120}, {145, 155, 150, 160}},
    {"wholly outside the viewport", {50, 60, 150, 160}, {200, 200, 210, 210}, {1, 0, 0, 0}},
};

TEST_F(RenderTest, FillRectCoversWhatTheTableSays)
{
    for (const FillCase& c : kFillCases)
    {
        SCOPED_TRACE(c.name);
        ClearScreen(0, 0, 0);
        BeginFrame();
        mRenderer->PushViewport(c.viewport);
        mRenderer->FillRect(c.rect, TColor(1, 0, 0, 1));
        mRenderer->PopViewport();
        EndFrame();
        const std::vector<uint8_t> rgba = mGl->ReadPixelsRGBA();
        int filled = 0;
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; x += 1)
            {
                const bool inside =
                    x >= c.filled.left && x <= c.filled.right && y >= c.filled.top && y <= c.filled.bottom;
                const uint8_t* px = &rgba[(size_t(y) * kScreenW + size_t(x)) * 4];
                const uint32_t p = uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2];
                if (RgbNear(p, kRedRgb))
                    ++filled;
                if (inside != RgbNear(p, kRedRgb))
                {
                    ADD_FAILURE() << "pixel " << x << "," << y << (inside ? " not filled" : " filled");
                    return;
                }
            }
        const bool none = c.filled.left > c.filled.right;
        EXPECT_EQ(filled, none ? 0 : (c.filled.right - c.filled.left + 1) * (c.filled.bottom - c.filled.top + 1));
    }
}

// A fill no per-pixel test could change is a device clear (no rectangle is shaded); with such
// a test on it is drawn, and the pixels come out the same either way.
TEST_F(RenderTest, FillRectClearsUnlessAPerPixelTestIsOn)
{
    for (const bool alphaTest : {false, true})
    {
        SCOPED_TRACE(alphaTest ? "alpha test on" : "alpha test off");
        ClearScreen(0, 0, 0);
        TGlCallCounter counter;
        BeginFrame();
        mRenderer->GetDevice()->SetAlphaTest(alphaTest ? 128 : 0);
        // Without depth writes, as in 2D: a drawn fill would otherwise do the frame's depth
        // clear first.
        const bool depthWrite = mRenderer->GetDevice()->GetZBufferWrite();
        mRenderer->GetDevice()->SetZBufferWrite(false);
        counter.Reset();
        mRenderer->FillRect(TURect(10, 20, 19, 29), TColor(1, 0, 0, 1));
        const uint64_t clears = counter.Count(kGlClear), draws = counter.Draws();
        mRenderer->GetDevice()->SetAlphaTest(0);
        mRenderer->GetDevice()->SetZBufferWrite(depthWrite);
        EndFrame();
        EXPECT_EQ(clears, alphaTest ? 0u : 1u);
        EXPECT_EQ(draws, alphaTest ? 1u : 0u);
        EXPECT_TRUE(RgbNear(Pixel(10, 20), kRedRgb));
        EXPECT_TRUE(RgbNear(Pixel(19, 29), kRedRgb));
        EXPECT_TRUE(RgbNear(Pixel(9, 20), kBlackRgb));
        EXPECT_TRUE(RgbNear(Pixel(20, 29), kBlackRgb));
        EXPECT_TRUE(RgbNear(Pixel(19, 30), kBlackRgb));
    }
}

TEST_F(RenderTest, ClipStackLimitsFillsAndSpritesUntilPopped)
{
    auto white = TTestTexture::Solid("white", 1, 1, 0xFFFFFFFFu);
    ClearScreen(0, 0, 0);
    BeginFrame();
    mRenderer->PushClippingRectangle(TURect(100, 100, 120, 120));
    EXPECT_EQ(mRenderer->GetClippingRectangle(), TURect(100, 100, 120, 120));
    mRenderer->FillRect(TURect(90, 90, 130, 130), TColor(1, 0, 0, 1));
    ASSERT_TRUE(mRenderer->Begin2d());
    DrawQuad(white, 90, 140, 130, 150);  // wholly outside the clip: not drawn
    DrawQuad(white, 110, 110, 140, 115); // cut at the clip's right edge
    mRenderer->End2d();
    mRenderer->PopClippingRectangle();
    EXPECT_EQ(mRenderer->GetClippingRectangle(), TURect(0, 0, kScreenW, kScreenH));
    mRenderer->FillRect(TURect(10, 10, 12, 12), TColor(1, 0, 0, 1));
    EndFrame();
    SavePicture("clip_stack");

    EXPECT_TRUE(RgbNear(Pixel(100, 100), kRedRgb));
    EXPECT_TRUE(RgbNear(Pixel(105, 119), kRedRgb));
    EXPECT_TRUE(RgbNear(Pixel(99, 105), kBlackRgb));
    EXPECT_TRUE(RgbNear(Pixel(120, 105), kBlackRgb));
    EXPECT_TRUE(RgbNear(Pixel(105, 120), kBlackRgb));
    EXPECT_TRUE(RgbNear(Pixel(110, 145), kBlackRgb));
    EXPECT_TRUE(RgbNear(Pixel(115, 112), 0xFFFFFF));
    EXPECT_TRUE(RgbNear(Pixel(125, 112), kBlackRgb));
    // After the pop the whole screen is open again.
    EXPECT_TRUE(RgbNear(Pixel(10, 10), kRedRgb));
    EXPECT_TRUE(RgbNear(Pixel(12, 12), kRedRgb));
}

TEST_F(RenderTest, FirstClipAndViewportStayForTheLifeOfTheRenderer)
{
    mRenderer->PushClippingRectangle(TURect(0, 0, 100, 100));
    mRenderer->PopClippingRectangle();
    EXPECT_EQ(mRenderer->GetClippingRectangle(), TURect(0, 0, 100, 100));
    mRenderer->PushViewport(TRect(0, 0, 100, 50));
    mRenderer->PopViewport();
    EXPECT_EQ(mRenderer->GetViewport(), TRect(0, 0, 100, 50));
}

TEST_F(RenderTest, ViewportPartlyLeftOfTheScreenKeepsPixelPositions)
{
    auto white = TTestTexture::Solid("white", 1, 1, 0xFFFFFFFFu);
    ClearScreen(0, 0, 0);
    BeginFrame();
    mRenderer->PushViewport(TRect(-50, 20, 206, 276));
    ASSERT_TRUE(mRenderer->Begin2d());
    // Viewport x 60..70 is screen x 10..20; y 0..10 is screen 20..30.
    DrawQuad(white, 60, 0, 70, 10);
    mRenderer->End2d();
    mRenderer->PopViewport();
    EndFrame();
    EXPECT_TRUE(RgbNear(Pixel(10, 20), 0xFFFFFF));
    EXPECT_TRUE(RgbNear(Pixel(19, 29), 0xFFFFFF));
    EXPECT_TRUE(RgbNear(Pixel(9, 25), kBlackRgb));
    EXPECT_TRUE(RgbNear(Pixel(20, 25), kBlackRgb));
    EXPECT_TRUE(RgbNear(Pixel(15, 19), kBlackRgb));
}

} // namespace VT51::test
