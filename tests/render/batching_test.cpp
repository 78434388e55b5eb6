// The draw path end to end: quads batch into few device draws, what cannot batch draws at
// once, and the pixels come out where and as they were asked for.
#include "render_fixture.h"

#include "core/render/draw_cache.h"
#include "core/render/renderer_data.h"
#include "support/debug_capture.h"

namespace VT51::test {

using TDraw = TGlCallCounter::TDraw;

// A 2 x 2 texture of four colours: top left red, top right green, bottom left blue, bottom
// right yellow; drawn with nearest filtering each quarter of a quad shows one of them.
std::shared_ptr<TTestTexture> FourColours()
{
    // Texels are listed row by row from the top left, each with alpha, red, green and blue from
    // the high byte down; all four are opaque, so no quarter lets the background through.
    return TTestTexture::Create("four", 2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u});
}

TEST_F(RenderTest, TwoHundredQuadsOfOneTextureReachTheDeviceInOneDraw)
{
    // No "initcache" option is ever set here: the cache batches from its first draw.
    auto texture = FourColours();
    ClearScreen(0, 0, 0);
    TGlCallCounter counter;
    BeginFrame();
    // The block has to be open before quads are drawn, and ASSERT leaves the test here, since
    // nothing after it means anything without one.
    ASSERT_TRUE(mRenderer->Begin2d());
    mRenderer->GetDefault2dEffect()->SetFilteringMode(TBasicEffect::kFilterNearest);
    // Reset comes after Begin2d and the filter change, so that the log holds only what the quads
    // themselves cause.
    counter.Reset();
    // 20 columns x 10 rows of 10-pixel quads, 12 pixels apart.
    for (int i = 0; i < 200; ++i)
    {
        // Quad 21 is column 1, row 1 and covers 16 to 26 both ways; quad 199 is column 19, row 9
        // and covers 232 to 242 across, 112 to 122 down.
        const float x = float(i % 20) * 12.0f + 4.0f, y = float(i / 20) * 12.0f + 4.0f;
        DrawQuad(texture, x, y, x + 10.0f, y + 10.0f);
    }
    mRenderer->End2d();
    EndFrame();

    // Four vertices a quad, six shared indices a quad.
    const std::vector<TDraw>& draws = counter.DrawLog();
    // ASSERT rather than EXPECT, because the lines below read draws[0]. The log is complete only
    // now: quads wait in the cache until something flushes them, here the end of the block.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mode, GLenum(GL_TRIANGLES));
    // For an indexed draw the count is of indices: 200 quads x 6 = 1200, though only 800 vertices
    // are sent.
    EXPECT_EQ(draws[0].count, 1200);
    EXPECT_TRUE(draws[0].indexed);

    for (int i = 0; i < 200; ++i)
    {
        const int x = (i % 20) * 12 + 4, y = (i / 20) * 12 + 4;
        // The texel border runs through the middle of the quad, 5 pixels in, so offsets 2 and 7
        // lie well inside either half. ASSERT stops at the first bad quad instead of reporting
        // hundreds of failures.
        ASSERT_TRUE(RgbNear(Pixel(x + 2, y + 2), 0xFF0000)) << "quad " << i;
        ASSERT_TRUE(RgbNear(Pixel(x + 7, y + 2), 0x00FF00)) << "quad " << i;
        ASSERT_TRUE(RgbNear(Pixel(x + 2, y + 7), 0x0000FF)) << "quad " << i;
        ASSERT_TRUE(RgbNear(Pixel(x + 7, y + 7), 0xFFFF00)) << "quad " << i;
        // Quads are 10 pixels wide and 12 apart, which leaves offsets 10 and 11 uncovered; a
        // colour here would mean a quad too large or misplaced.
        ASSERT_TRUE(RgbNear(Pixel(x + 11, y + 11), 0x000000)) << "gap after quad " << i;
    }
    SavePicture("batching_200_quads");
}

TEST_F(RenderTest, QuadsDrawTheirOwnPixelsOnBothSidesOfABatchBoundary)
{
    // A full batch of quads, then one more: the last quad of the first draw and the only quad
    // of the second must each show the four colours in their own corners, which they do only
    // when the shared indices address their vertices.
    auto texture = FourColours();
    ClearScreen(0, 0, 0);
    TGlCallCounter counter;
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    mRenderer->GetDefault2dEffect()->SetFilteringMode(TBasicEffect::kFilterNearest);
    counter.Reset();
    const int full = int(TDrawCache::kMaxQuads);
    // The filler quads lie on top of each other, far from the pixels read below. They number one
    // less than a full batch, so the quad at 10 takes the last place and the quad at 40 has to
    // open a second draw.
    for (int i = 0; i < full - 1; ++i)
        DrawQuad(texture, 200, 200, 210, 210);
    DrawQuad(texture, 10, 10, 30, 30);
    DrawQuad(texture, 40, 10, 60, 30);
    mRenderer->End2d();
    EndFrame();

    const std::vector<TDraw>& draws = counter.DrawLog();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].count, full * 6);
    EXPECT_EQ(draws[1].count, 6);
    for (int x : {10, 40})
    {
        SCOPED_TRACE(x);
        // These quads are 20 pixels wide, so each texel covers 10 pixels and the samples at 5 and
        // 15 are the centres of the quarters.
        EXPECT_TRUE(RgbNear(Pixel(x + 5, 15), 0xFF0000));
        EXPECT_TRUE(RgbNear(Pixel(x + 15, 15), 0x00FF00));
        EXPECT_TRUE(RgbNear(Pixel(x + 5, 25), 0x0000FF));
        EXPECT_TRUE(RgbNear(Pixel(x + 15, 25), 0xFFFF00));
    }
    // Pixel 35 lies in the gap from 30 to 39; a triangle with corners from both quads would colour
    // it.
    EXPECT_TRUE(RgbNear(Pixel(35, 20), 0x000000)) << "no triangle spans the two quads";
}

// Vertex colours reach the screen channel for channel whichever way the vertices batch.
void DrawTintedQuad(TRenderer* r, int kind, float x, uint32_t argb)
{
    TTransformedLitVert q[4];
    MakeQuad(q, x, 0, x + 8, 8, argb);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    // The same two triangles as the indices give, written out as six vertices, for the kind that
    // takes no indices.
    const TTransformedLitVert list[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
    switch (kind)
    {
    case 0: r->DrawVertices(TRenderer::kTriangleFan, TVertexSet(q, 4)); break;
    case 1: r->DrawVertices(TRenderer::kTriangleList, TVertexSet(list, 6)); break;
    case 2: r->DrawIndexedVertices(TRenderer::kTriangleList, TVertexSet(q, 4), indices, 6); break;
    // A strip forms its second triangle from corners 1, 2 and 3, where the fan uses 0, 2 and 3, so
    // the kinds do not cover the same area. All of them draw the triangle 0, 1, 2, and the colour
    // test reads its pixel there.
    default: r->DrawVertices(TRenderer::kTriangleStrip, TVertexSet(q, 4)); break;
    }
}

TEST_F(RenderTest, VertexColoursKeepTheirChannelsInEveryKindOfBatch)
{
    // The last colour has a different value in each channel, so any exchange shows: with red and
    // blue swapped, FF8040 would read back as 4080FF.
    const uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF8040u};
    for (int kind = 0; kind < 4; ++kind)
    {
        SCOPED_TRACE(kind);
        ClearScreen(0, 0, 0);
        BeginFrame();
        ASSERT_TRUE(mRenderer->Begin2d());
        // Without a texture the vertex colour alone decides the pixel.
        mRenderer->GetDefault2dEffect()->SetTexture(nullptr);
        for (int i = 0; i < 4; ++i)
            DrawTintedQuad(mRenderer, kind, float(i * 10), colours[i]);
        mRenderer->End2d();
        EndFrame();
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(RgbNear(Pixel(i * 10 + 5, 2), colours[i] & 0xFFFFFF)) << "quad " << i;
    }
}

TEST_F(RenderTest, ProxiesOfOnePageShareADrawWhilePlainTexturesDoNot)
{
    // A 4 x 1 page: red, green, blue, white; two proxies show its second and third texels.
    auto page = TTestTexture::Create("page", 4, 1, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu});
    // The four numbers are left, top, right and bottom in texels of the page: 1, 0, 2, 1 is the
    // second texel alone.
    auto green = std::make_shared<TTestProxyTexture>(page, 1, 0, 2, 1);
    auto blue = std::make_shared<TTestProxyTexture>(page, 2, 0, 3, 1);
    auto plainA = TTestTexture::Solid("a", 1, 1, 0xFFFF00FFu);
    auto plainB = TTestTexture::Solid("b", 1, 1, 0xFF00FFFFu);
    ClearScreen(0, 0, 0);
    TGlCallCounter counter;
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    mRenderer->GetDefault2dEffect()->SetFilteringMode(TBasicEffect::kFilterNearest);
    counter.Reset();
    // Both quads ask for the whole of their own texture; they can share a draw because what the
    // device binds for either is the page.
    DrawQuad(green, 10, 10, 30, 30);
    DrawQuad(blue, 40, 10, 60, 30);
    mRenderer->End2d();
    EndFrame();
    EXPECT_EQ(counter.Draws(), 1u) << "two proxies of one page";

    // The screen is not cleared between the two frames and the second pair lies 30 rows lower,
    // because the pixels of both pairs are read at the end.
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    mRenderer->GetDefault2dEffect()->SetFilteringMode(TBasicEffect::kFilterNearest);
    // Drops the draw counted for the proxies, so that the next count is of the plain textures
    // alone.
    counter.Reset();
    DrawQuad(plainA, 10, 40, 30, 60);
    DrawQuad(plainB, 40, 40, 60, 60);
    mRenderer->End2d();
    EndFrame();
    EXPECT_EQ(counter.Draws(), 2u) << "two plain textures";

    // The proxies' coordinates were moved into their rectangles of the page.
    EXPECT_TRUE(RgbNear(Pixel(20, 20), 0x00FF00));
    EXPECT_TRUE(RgbNear(Pixel(50, 20), 0x0000FF));
    EXPECT_TRUE(RgbNear(Pixel(20, 50), 0xFF00FF));
    EXPECT_TRUE(RgbNear(Pixel(50, 50), 0x00FFFF));
}

TEST_F(RenderTest, AnimatedTextureDrawsItsFrameOnShow)
{
    auto page = TTestTexture::Create("page", 2, 1, {0xFFFF0000u, 0xFF00FF00u});
    auto animated = std::make_shared<TTestAnimatedTexture>();
    ClearScreen(0, 0, 0);
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    mRenderer->GetDefault2dEffect()->SetFilteringMode(TBasicEffect::kFilterNearest);
    // The frame is swapped between two draws of one block, so the first quad has to keep the frame
    // that was set when it was drawn. Green is the second texel of the page; red would mean that
    // the coordinates were not moved into the proxy's rectangle.
    animated->SetFrame(std::make_shared<TTestProxyTexture>(page, 1, 0, 2, 1));
    DrawQuad(animated, 0, 0, 10, 10);
    // A frame with pixels of its own is drawn like a plain texture.
    animated->SetFrame(TTestTexture::Solid("frame", 1, 1, 0xFF0000FFu));
    DrawQuad(animated, 20, 0, 30, 10);
    mRenderer->End2d();
    EndFrame();
    EXPECT_TRUE(RgbNear(Pixel(5, 5), 0x00FF00));
    EXPECT_TRUE(RgbNear(Pixel(25, 5), 0x0000FF));
}

// What reaches the device for each kind of draw, in order.
struct DrawCase
{
    // Shown with a failure through SCOPED_TRACE, so it should tell the cases apart.
    const char* name;
    // Draws into the open 2D block.
    void (*draw)(TRenderer*);
    // One entry per device draw, in order: the mode, the count (indices if indexed, vertices if
    // not) and whether it is indexed.
    std::vector<TDraw> expected;
};

void DrawTwoQuadsThenStrip(TRenderer* r)
{
    TTransformedLitVert q[4], s[4];
    MakeQuad(q, 0, 0, 8, 8);
    r->DrawVertices(TRenderer::kTriangleFan, TVertexSet(q, 4));
    // The array is refilled as soon as the draw returns, though the batch is still pending; this
    // works only while the cache takes its own copy of the vertices.
    MakeQuad(q, 10, 0, 18, 8);
    r->DrawVertices(TRenderer::kTriangleFan, TVertexSet(q, 4));
    MakeQuad(s, 20, 0, 28, 8);
    // A strip cannot join the quads, so they have to be flushed first to keep the drawing order.
    r->DrawVertices(TRenderer::kTriangleStrip, TVertexSet(s, 4));
}

void DrawPlainFan(TRenderer* r)
{
    // Zeroed vertices with only positions filled in are enough, since this case is judged by the
    // draw log and not by pixels.
    TVert v[4] = {};
    v[1].position = TVec3(8, 0, 0);
    v[2].position = TVec3(8, 8, 0);
    v[3].position = TVec3(0, 8, 0);
    r->DrawVertices(TRenderer::kTriangleFan, TVertexSet(v, 4));
}

void DrawListThenTwoIndexed(TRenderer* r)
{
    TTransformedLitVert q[4], t[6];
    MakeQuad(q, 0, 0, 8, 8);
    t[0] = q[0], t[1] = q[1], t[2] = q[2], t[3] = q[0], t[4] = q[2], t[5] = q[3];
    r->DrawVertices(TRenderer::kTriangleList, TVertexSet(t, 6));
    // Both sets use indices that start at 0. In a shared draw the second set begins at vertex 4,
    // so its indices have to become 4, 5, 6, 4, 6, 7.
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    MakeQuad(q, 10, 0, 18, 8);
    r->DrawIndexedVertices(TRenderer::kTriangleList, TVertexSet(q, 4), indices, 6);
    MakeQuad(q, 20, 0, 28, 8);
    r->DrawIndexedVertices(TRenderer::kTriangleList, TVertexSet(q, 4), indices, 6);
}

void DrawOversizeList(TRenderer* r)
{
    // 16386 vertices (5462 triangles) are more than the batch holds (16384).
    std::vector<TTransformedLitVert> v(16386);
    TTransformedLitVert q[4];
    MakeQuad(q, 0, 0, 8, 8);
    // Every triangle is the same half of one quad, corners 0, 1 and 2; the size is a multiple of
    // 3, so no vertex is left over.
    for (size_t i = 0; i + 3 <= v.size(); i += 3)
        v[i] = q[0], v[i + 1] = q[1], v[i + 2] = q[2];
    r->DrawVertices(TRenderer::kTriangleList, TVertexSet(v.data(), uint32_t(v.size())));
}

const DrawCase kDrawCases[] = {
    {"quads batch, a strip goes alone after them",
     DrawTwoQuadsThenStrip,
     {{GL_TRIANGLES, 12, true}, {GL_TRIANGLE_STRIP, 4, false}}},
    {"a fan of plain vertices is drawn at once as a fan", DrawPlainFan, {{GL_TRIANGLE_FAN, 4, false}}},
    {"an indexed list flushes a plain one; indexed sets share one draw",
     DrawListThenTwoIndexed,
     {{GL_TRIANGLES, 6, false}, {GL_TRIANGLES, 12, true}}},
    {"a set larger than the batch is drawn on its own", DrawOversizeList, {{GL_TRIANGLES, 16386, false}}},
};

TEST_F(RenderTest, EachKindOfDrawReachesTheDeviceAsExpected)
{
    for (const DrawCase& c : kDrawCases)
    {
        SCOPED_TRACE(c.name);
        // Each case has a counter and a frame of its own, so a draw left over from one case cannot
        // be counted in the next.
        TGlCallCounter counter;
        BeginFrame();
        ASSERT_TRUE(mRenderer->Begin2d());
        mRenderer->GetDefault2dEffect()->SetTexture(nullptr);
        counter.Reset();
        c.draw(mRenderer);
        mRenderer->End2d();
        EndFrame();
        const std::vector<TDraw>& draws = counter.DrawLog();
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(draws.size(), c.expected.size());
        for (size_t i = 0; i < draws.size(); ++i)
        {
            EXPECT_EQ(draws[i].mode, c.expected[i].mode) << "draw " << i;
            EXPECT_EQ(draws[i].count, c.expected[i].count) << "draw " << i;
            EXPECT_EQ(draws[i].indexed, c.expected[i].indexed) << "draw " << i;
        }
    }
}

TEST_F(RenderTest, RebasedIndicesAddressTheirOwnVertices)
{
    ClearScreen(0, 0, 0);
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    mRenderer->GetDefault2dEffect()->SetTexture(nullptr);
    DrawListThenTwoIndexed(mRenderer);
    mRenderer->End2d();
    EndFrame();
    EXPECT_TRUE(RgbNear(Pixel(4, 4), 0xFFFFFF));
    EXPECT_TRUE(RgbNear(Pixel(14, 4), 0xFFFFFF));
    // The second indexed set: with its indices left as given it would repeat the quad at 10 and
    // leave this pixel black.
    EXPECT_TRUE(RgbNear(Pixel(24, 4), 0xFFFFFF));
    EXPECT_TRUE(RgbNear(Pixel(9, 4), 0x000000));
}

TEST_F(RenderTest, OversizeSetIsDrawnNotDropped)
{
    ClearScreen(0, 0, 0);
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    mRenderer->GetDefault2dEffect()->SetTexture(nullptr);
    DrawOversizeList(mRenderer);
    mRenderer->End2d();
    EndFrame();
    // Only the triangle of corners 0, 1 and 2 is drawn, so the sample is taken off the diagonal,
    // in the half it covers.
    EXPECT_TRUE(RgbNear(Pixel(6, 2), 0xFFFFFF));
}

TEST_F(RenderTest, IndicesBeyondTheSetAreRefusedNotWrapped)
{
    TTransformedLitVert q[4];
    MakeQuad(q, 0, 0, 8, 8);
    // Only the last index is out of range. Added to a base of 4 in sixteen bits, 65535 would come
    // out as 3, a vertex of some other set.
    const uint16_t bad[6] = {0, 1, 2, 0, 2, 65535};
    Testing::TDebugCapture capture;
    TGlCallCounter counter;
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    counter.Reset();
    mRenderer->DrawIndexedVertices(TRenderer::kTriangleList, TVertexSet(q, 4), bad, 6);
    mRenderer->End2d();
    EndFrame();
    // The set is refused as a whole: its first triangle is valid but is not drawn either.
    EXPECT_EQ(counter.Draws(), 0u);
    EXPECT_TRUE(capture.Contains("index 65535 addresses no vertex of a set of 4 vertices"));
}

TEST_F(RenderTest, FanQuadsBatchAsFourVerticesOverSharedIndices)
{
    TDrawCache& cache = *mRenderer->GetData()->mDrawCache;
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    TTransformedLitVert q[4];
    MakeQuad(q, 0, 0, 8, 8);
    mRenderer->DrawVertices(TRenderer::kTriangleFan, TVertexSet(q, 4));
    // The cache has to be inspected before End2d, which flushes it and leaves nothing pending.
    EXPECT_EQ(cache.GetVertexCapacity(), 16384u);
    EXPECT_EQ(cache.GetPendingVertices(), 4u);
    EXPECT_EQ(cache.GetKind(), TDrawCache::kQuads);
    EXPECT_TRUE(cache.IsPending());
    const uint16_t* indices = TDrawCache::QuadIndices();
    const uint16_t lastQuad = uint16_t((TDrawCache::kMaxQuads - 1) * 4);
    EXPECT_EQ(std::vector<uint16_t>(indices, indices + 12),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // The last entry of the table is the fourth corner of the last quad, which shows that the
    // pattern runs on to the end.
    EXPECT_EQ(indices[TDrawCache::kMaxQuads * 6 - 1], lastQuad + 3);
    mRenderer->End2d();
    EndFrame();
    EXPECT_FALSE(cache.IsPending());
}

} // namespace VT51::test
