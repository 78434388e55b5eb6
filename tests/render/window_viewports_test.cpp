// Windows draw in viewports and clip boxes of their own. A screen of windows keeps the device's
// viewport (folded into the projection) and its scissor box (when a draw lies inside both
// boxes) and draws the same pixels as with every box sent; windows whose boxes cut nothing of
// their quads share one device draw; a viewport with nothing to cut it still reaches the
// device. A presented frame is handed to the device once.
#include "render_fixture.h"

namespace VT51::test {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu, kOpaqueRed = 0xFFFF0000u;

// A window's draw as the window manager makes it: its viewport and clip box, then a quad
// filling it in its own coordinates, and one that reaches 8 pixels past its right edge.
void DrawWindow(TRenderer* renderer, const TRect& rect, uint32_t argb, bool spill)
{
    renderer->PushViewport(rect);
    renderer->PushClippingRectangle(TURect(rect.left, rect.top, rect.right, rect.bottom));
    ASSERT_TRUE(renderer->Begin2d());
    TTransformedLitVert v[4];
    const float width = float(rect.Width()) + (spill ? 8.0f : 0.0f);
    MakeQuad(v, 0, 0, width, float(rect.Height()), argb);
    renderer->GetDefault2dEffect()->SetTexture(nullptr);
    renderer->DrawVertices(TRenderer::kTriangleFan, TVertexSet(v, 4));
    renderer->End2d();
    renderer->PopViewport();
    renderer->PopClippingRectangle();
}

// The pixels of ten rows of white windows (20,10)-(120,26) a row 20 apart and a red one at
// (140,10)-(200,30) whose quad spills over its right edge.
template <typename TPixelAt>
void ExpectTenWhiteRowsAndACutRedSpill(TPixelAt pixel)
{
    for (int i = 0; i < 10; ++i)
    {
        const int top = 10 + i * 20;
        EXPECT_TRUE(RgbNear(pixel(20, top), kWhite)) << "window " << i;
        EXPECT_TRUE(RgbNear(pixel(119, top + 15), kWhite)) << "window " << i;
        EXPECT_TRUE(RgbNear(pixel(19, top), 0)) << "left of window " << i;
        EXPECT_TRUE(RgbNear(pixel(120, top + 15), 0)) << "right of window " << i;
        EXPECT_TRUE(RgbNear(pixel(60, top + 16), 0)) << "below window " << i;
    }
    EXPECT_TRUE(RgbNear(pixel(199, 29), kOpaqueRed));
    EXPECT_TRUE(RgbNear(pixel(200, 20), 0)) << "the spill is cut at the window's edge";
}

} // namespace

TEST_F(RenderTest, WindowsKeepTheDeviceViewportAndScissorBoxAndDrawTheSamePixels)
{
    ClearScreen(0, 0, 0);
    TGlCallCounter counter;
    BeginFrame();
    counter.Reset();
    // Ten rows of windows, each inside the screen's clip box; the last one spills over its edge.
    for (int i = 0; i < 10; ++i)
        DrawWindow(mRenderer, TRect(20, 10 + i * 20, 120, 26 + i * 20), kWhite, false);
    const uint64_t viewports = counter.Count(kGlViewport), scissors = counter.Count(kGlScissor);
    DrawWindow(mRenderer, TRect(140, 10, 200, 30), kOpaqueRed, true);
    EndFrame();
    EXPECT_EQ(0u, viewports);
    EXPECT_EQ(0u, scissors);
    // The spilling quad needs its window's box on the device.
    EXPECT_GE(counter.Count(kGlScissor), 1u);

    ExpectTenWhiteRowsAndACutRedSpill([this](int x, int y) { return Pixel(x, y); });
    SavePicture("window_viewports");
}

TEST_F(RenderTest, WindowsDrawnOneAfterAnotherShareOneDeviceDrawAndASpillingOneIsStillCut)
{
    ClearScreen(0, 0, 0);
    TGlCallCounter counter;
    BeginFrame();
    counter.Reset();
    // A column of text lines: each its own window, viewport and clip box, each quad inside it.
    for (int i = 0; i < 10; ++i)
        DrawWindow(mRenderer, TRect(20, 10 + i * 20, 120, 26 + i * 20), kWhite, false);
    mRenderer->Flush();
    EXPECT_EQ(1u, counter.Draws()) << "windows whose quads their boxes cut nothing of are one draw";
    // A window whose quad its box cuts is drawn with that box, apart from the others.
    DrawWindow(mRenderer, TRect(140, 10, 200, 30), kOpaqueRed, true);
    DrawWindow(mRenderer, TRect(140, 40, 200, 60), kWhite, false);
    EndFrame();
    EXPECT_EQ(3u, counter.Draws());

    ExpectTenWhiteRowsAndACutRedSpill([this](int x, int y) { return Pixel(x, y); });
    EXPECT_TRUE(RgbNear(Pixel(140, 40), kWhite));
    EXPECT_TRUE(RgbNear(Pixel(199, 59), kWhite));
    EXPECT_TRUE(RgbNear(Pixel(200, 50), 0));
}

TEST_F(RenderTest, AViewportWithoutAClipBoxStillCutsAtItsEdges)
{
    ClearScreen(0, 0, 0);
    BeginFrame();
    // The screen's clip box needs no scissor test: only the viewport confines the quad.
    mRenderer->PushViewport(TRect(50, 50, 100, 100));
    ASSERT_TRUE(mRenderer->Begin2d());
    TTransformedLitVert v[4];
    MakeQuad(v, -20, -20, 80, 80, kWhite);
    mRenderer->GetDefault2dEffect()->SetTexture(nullptr);
    mRenderer->DrawVertices(TRenderer::kTriangleFan, TVertexSet(v, 4));
    mRenderer->End2d();
    mRenderer->PopViewport();
    EndFrame();
    EXPECT_TRUE(RgbNear(Pixel(50, 50), kWhite));
    EXPECT_TRUE(RgbNear(Pixel(99, 99), kWhite));
    EXPECT_TRUE(RgbNear(Pixel(49, 60), 0));
    EXPECT_TRUE(RgbNear(Pixel(60, 100), 0));
}

TEST_F(RenderTest, APresentedFrameIsHandedToTheDeviceOnce)
{
    TGlCallCounter counter;
    for (bool present : {true, false})
    {
        counter.Reset();
        BeginFrame();
        ASSERT_TRUE(mRenderer->Begin2d());
        DrawQuad(nullptr, 0, 0, 10, 10);
        mRenderer->End2d();
        EndFrame(present);
        EXPECT_EQ(present ? 1u : 0u, counter.Count(kGlFlush)) << (present ? "presented" : "not presented");
    }
}

} // namespace VT51::test
