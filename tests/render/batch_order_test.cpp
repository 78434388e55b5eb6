// Quads of different pages and blend modes drawn in depth order: the draw cache lets quads that
// share no pixel draw with their page, and the picture stays the one the call order gives.
#include "render_fixture.h"

#include "core/render/draw_cache.h"
#include "core/render/renderer_data.h"
#include "ox/drawspec.h"
#include "ox/proxytexture.h"
#include "ox/surfacetexture.h"

#include <limits>

namespace VT51::test {
namespace {

// One quad of a scene: the page it is drawn from (0 or 1), its rectangle, colour and blend.
struct TSceneQuad
{
    int page;
    float x0, y0, x1, y1;
    uint32_t argb;
    int blend = TEffect::kBlendAlpha;
};

struct TSceneCase
{
    const char* name;
    std::vector<TSceneQuad> quads;
    size_t drawsInCallOrder;
    size_t drawsReordered;
};

// Half-transparent colours, so that two overlapping quads drawn the other way round would
// leave other pixels.
constexpr uint32_t kTable = 0x80C08040u, kFigure = 0x804080C0u, kMark = 0xC0FF2020u, kMask = 0x8000FF00u;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A room of four rows, each a table (page 0), a figure standing over it (page 1) and a mark
// over the figure (page 0), the rows apart.
std::vector<TSceneQuad> Room()
{
    std::vector<TSceneQuad> quads;
    for (int row = 0; row < 4; ++row)
    {
        const float y = float(row) * 40.0f + 4.0f;
        quads.push_back({0, 4, y, 40, y + 20, kTable});
        quads.push_back({1, 20, y + 4, 50, y + 30, kFigure});
        quads.push_back({0, 40, y, 60, y + 12, kMark});
    }
    return quads;
}

// Two figures of one page, each under an additive colour mask of the same page, the second
// figure's left edge at x.
std::vector<TSceneQuad> TwoMaskedFigures(float x)
{
    std::vector<TSceneQuad> quads;
    for (float left : {4.0f, x})
    {
        quads.push_back({1, left, 4, left + 26, 30, kFigure});
        quads.push_back({1, left, 4, left + 26, 30, kMask, TEffect::kBlendAdditiveAlpha});
    }
    return quads;
}

// 20000 quads of size x size pixels, perRow a row, step pixels apart (rows 0.8 step apart), quad
// i from page i % pages, each page's quads in a colour of their own: the frames of many quads
// where the cache must stay cheap.
constexpr int kFieldQuads = 20000;
std::vector<TSceneQuad> Field(int pages, float size, float step, int perRow = 125)
{
    const uint32_t colours[] = {kTable, kFigure, kMark, kMask};
    std::vector<TSceneQuad> quads;
    for (int i = 0; i < kFieldQuads; ++i)
    {
        const float x = float(i % perRow) * step, y = float(i / perRow) * step * 0.8f;
        quads.push_back({i % pages % 2, x, y, x + size, y + size, colours[i % pages]});
        if (i % pages == 3)
            quads.back().blend = TEffect::kBlendAdditiveAlpha;
    }
    return quads;
}

struct TFieldCase
{
    const char* name;
    std::vector<TSceneQuad> quads;
};

const TFieldCase kFields[] = {
    {"one page, each quad over its neighbours", Field(1, 6, 2)},
    {"two pages in turn, each quad over its neighbours", Field(2, 6, 2)},
    {"four kinds in turn, apart", Field(4, 3, 5, 250)},
    {"four kinds in turn, all on one spot", Field(4, 6, 0)},
    {"four kinds in turn, each quad larger than a quarter of the screen", Field(4, 100, 1)},
};

const TSceneCase kScenes[] = {
    {"a room's tables, figures and marks gather by page", Room(), 9, 3},
    {"figures with additive masks, apart from each other", TwoMaskedFigures(40), 4, 2},
    {"figures in a line, each over the last one's mask, keep their order", TwoMaskedFigures(20), 4, 4},
    {"a quad less than a pixel from a later one does not pass it",
     {{0, 4, 4, 20, 20, kTable}, {1, 24, 4, 40, 20, kFigure}, {0, 40.5f, 4, 56, 20, kMark}},
     3,
     3},
    {"a quad joins its page's batch only as far back as nothing under it was drawn later",
     {{0, 4, 4, 20, 20, kTable},
      {1, 30, 4, 46, 20, kFigure},
      {0, 60, 4, 76, 20, kTable},
      {1, 64, 8, 90, 30, kFigure},
      {0, 70, 10, 80, 18, kMark}},
     5,
     3},
    {"a quad not a number, merged in a full cell, keeps a later quad from passing the one it merged with",
     {{0, 200, 200, 210, 210, kTable},
      {1, 4, 4, 20, 20, kMask},
      {0, 50, 4, 54, 8, kTable},
      {1, 4, 50, 8, 54, kFigure},
      {0, 40, 40, 44, 44, kTable},
      {1, kNaN, kNaN, kNaN, kNaN, kFigure},
      {0, 4, 4, 20, 20, kMark}},
     7,
     3},
};

} // namespace

class BatchOrderTest : public RenderTest
{
protected:
    // Draws one frame with reordering on or off; answers the device draws it took.
    template <class TDraws>
    size_t DrawFrame(bool reorder, TDraws draws)
    {
        mRenderer->SetOption(str("reorder"), str(reorder ? "1" : "0"));
        ClearScreen(0.1f, 0.1f, 0.1f);
        TGlCallCounter counter;
        BeginFrame();
        EXPECT_TRUE(mRenderer->Begin2d());
        counter.Reset();
        draws();
        mRenderer->End2d();
        EndFrame();
        return counter.DrawLog().size();
    }

    size_t DrawScene(const std::vector<TSceneQuad>& quads, bool reorder)
    {
        return DrawFrame(reorder, [&] {
            for (const TSceneQuad& q : quads)
                DrawQuad(mPages[q.page], q.x0, q.y0, q.x1, q.y1, q.argb, q.blend);
        });
    }

    void SetUp() override
    {
        RenderTest::SetUp();
        mPages[0] = TTestTexture::Solid("page0", 4, 4, 0xFFFFFFFFu);
        mPages[1] = TTestTexture::Solid("page1", 4, 4, 0xFFFFFFFFu);
    }
    void TearDown() override
    {
        mRenderer->SetOption(str("reorder"), str("1"));
        mPages[0].reset();
        mPages[1].reset();
        RenderTest::TearDown();
    }

    TTexturePtr mPages[2];
};

TEST_F(BatchOrderTest, ReorderedBatchesDrawThePictureOfTheCallOrder)
{
    for (const TSceneCase& scene : kScenes)
    {
        SCOPED_TRACE(scene.name);
        EXPECT_EQ(DrawScene(scene.quads, false), scene.drawsInCallOrder);
        const std::vector<uint8_t> inCallOrder = mGl->ReadPixelsRGBA();
        EXPECT_EQ(DrawScene(scene.quads, true), scene.drawsReordered);
        EXPECT_TRUE(mGl->ReadPixelsRGBA() == inCallOrder) << "the reordered picture differs";
    }
}

TEST_F(BatchOrderTest, FramesOfManyQuadsDrawThePictureOfTheCallOrder)
{
    for (const TFieldCase& field : kFields)
    {
        SCOPED_TRACE(field.name);
        DrawScene(field.quads, false);
        const std::vector<uint8_t> inCallOrder = mGl->ReadPixelsRGBA();
        DrawScene(field.quads, true);
        EXPECT_TRUE(mGl->ReadPixelsRGBA() == inCallOrder) << "the reordered picture differs";
    }
}

TEST_F(BatchOrderTest, AQuadCostsABoundedNumberOfOverlapChecks)
{
    // However many quads wait and however they lie, finding a quad's batch compares it with a
    // bounded number of rectangles; a frame of one page compares none.
    const TDrawCache& cache = *mRenderer->GetData()->mDrawCache;
    for (const TFieldCase& field : kFields)
    {
        SCOPED_TRACE(field.name);
        const uint64_t before = cache.GetOverlapChecks();
        DrawScene(field.quads, true);
        const uint64_t checks = cache.GetOverlapChecks() - before;
        EXPECT_LE(checks, uint64_t(kFieldQuads) * TDrawCache::kMaxOverlapChecksPerQuad);
        if (&field == &kFields[0])
            EXPECT_EQ(checks, 0u);
    }
}

TEST_F(BatchOrderTest, OnlyTheVisiblePartOfAQuadBlendedByAlphaHoldsOthersBack)
{
    // A figure whose left quarter is transparent (texels of alpha 0 and what filtering takes
    // from them), a mask over its visible part; a second figure whose transparent quarter lies
    // over the first one's mask. Blended by alpha, the second figure joins the first one's
    // batch; drawn opaque, its whole quad counts and it keeps its place.
    auto figure = TTestTexture::Create("figure", 4, 1, {0x00FFFFFFu, 0x00FFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu});
    const float visible[4] = {0.25f, 0.0f, 1.0f, 1.0f};
    struct
    {
        int blend;
        size_t draws;
    } const cases[] = {{TEffect::kBlendAlpha, 2}, {TEffect::kBlendOpaque, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.blend);
        auto figures = [&] {
            for (float x : {4.0f, 40.0f})
            {
                DrawQuad(figure, x, 4, x + 40, 30, kFigure, c.blend, visible);
                DrawQuad(mPages[0], x + 20, 4, x + 40, 30, kMask, c.blend);
            }
        };
        DrawFrame(false, figures);
        const std::vector<uint8_t> inCallOrder = mGl->ReadPixelsRGBA();
        EXPECT_EQ(DrawFrame(true, figures), c.draws);
        EXPECT_TRUE(mGl->ReadPixelsRGBA() == inCallOrder) << "the reordered picture differs";
    }
}

TEST_F(BatchOrderTest, AnAtlasPictureDrawsWithThePartOfItThatShows)
{
    // The figure of the test above as a picture of a page, drawn through its proxy: the proxy
    // hands its visible part over with its draw, so the second figure passes the first one's
    // mask as before, and the picture is the calls' order's.
    TSurfaceTexturePtr page = TSurfaceTexture::Create(16, 4, true, TTexture::kTexturePlain, true, true, str());
    ASSERT_TRUE(page);
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(page->Lock(&pixels, &pitch, TTexture::kLockWriteOnly));
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            pixels[y * pitch + x].value = x < 4 ? 0x00FFFFFFu : 0xFFFFFFFFu;
    page->Unlock();
    TProxyTexturePtr figure = TProxyTexture::Create("figure", TRect(0, 0, 16, 4), page, false);
    ASSERT_TRUE(figure);
    // The texel left of the opaque ones is sampled with them.
    figure->SetVisibleRect(TRect(3, 0, 16, 4));
    auto figures = [&] {
        for (float x : {4.0f, 40.0f})
        {
            TDrawSpec spec(TVec2(x + 20.0f, 17.0f));
            spec.mMatrix.Scale(40.0f / 16.0f, 26.0f / 4.0f);
            spec.mTint = TColor(0.25f, 0.5f, 0.75f, 1.0f);
            spec.mAlpha = 0.5f;
            figure->DrawSprite(spec);
            DrawQuad(mPages[0], x + 20, 4, x + 40, 30, kMask);
        }
    };
    DrawFrame(false, figures);
    const std::vector<uint8_t> inCallOrder = mGl->ReadPixelsRGBA();
    EXPECT_EQ(DrawFrame(true, figures), 2u);
    EXPECT_TRUE(mGl->ReadPixelsRGBA() == inCallOrder) << "the reordered picture differs";
}

TEST_F(BatchOrderTest, PendingQuadsShowATexturesPixelsOfTheirOwnTime)
{
    // A quad of a texture waits in its batch (alone, or while another page draws); then the
    // texture's pixels change and a second quad of it follows. The first quad keeps the old
    // pixels.
    for (bool otherPageBetween : {false, true})
    {
        SCOPED_TRACE(otherPageBetween);
        auto changing = TTestTexture::Solid("changing", 2, 2, 0xFFFF0000u);
        ClearScreen(0, 0, 0);
        BeginFrame();
        ASSERT_TRUE(mRenderer->Begin2d());
        DrawQuad(changing, 4, 4, 20, 20);
        if (otherPageBetween)
            DrawQuad(mPages[1], 30, 4, 46, 20);
        const std::vector<TColor32> green(4, TColor32(0, 255, 0, 255));
        ASSERT_TRUE(changing->Data().UploadRect(0, 0, 2, 2, green.data()));
        DrawQuad(changing, 60, 4, 76, 20);
        mRenderer->End2d();
        EndFrame();
        EXPECT_TRUE(RgbNear(Pixel(12, 12), 0xFF0000));
        EXPECT_TRUE(RgbNear(Pixel(68, 12), 0x00FF00));
    }
}

TEST_F(BatchOrderTest, EachBatchIsDrawnWithItsOwnTextureAndBlendMode)
{
    // Neither a new blend mode nor a new texture flushes: the three quads wait in three
    // batches, each drawn with what it was given.
    TDrawCache& cache = *mRenderer->GetData()->mDrawCache;
    TGlCallCounter counter;
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    counter.Reset();
    DrawQuad(mPages[0], 4, 4, 20, 20, kTable, TEffect::kBlendAlpha);
    DrawQuad(mPages[0], 30, 4, 46, 20, kMask, TEffect::kBlendAdditiveAlpha);
    DrawQuad(mPages[1], 60, 4, 76, 20, kFigure, TEffect::kBlendAlpha);
    EXPECT_EQ(cache.GetPendingBatches(), 3u);
    EXPECT_EQ(cache.GetPendingVertices(), 12u);
    EXPECT_EQ(counter.Draws(), 0u);
    mRenderer->End2d();
    EndFrame();
    EXPECT_EQ(cache.GetPendingBatches(), 0u);

    const std::vector<TGlCallCounter::TDraw>& draws = counter.DrawLog();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].texture, draws[1].texture);
    EXPECT_NE(draws[1].texture, draws[2].texture);
    const GLenum destinations[] = {GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    for (size_t i = 0; i < draws.size(); ++i)
    {
        EXPECT_TRUE(draws[i].blending) << i;
        EXPECT_EQ(draws[i].blendSource, GLenum(GL_SRC_ALPHA)) << i;
        EXPECT_EQ(draws[i].blendDestination, destinations[i]) << i;
    }
}

} // namespace VT51::test
