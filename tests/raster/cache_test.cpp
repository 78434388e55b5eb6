// The span cache: replays match cold scans, whole-pixel moves replay, new phases scan anew, and
// glyph mode hands each glyph over where its pixels would lie.
#include <vector>

#include "ox/mvecfont.h"
#include "raster_fixture.h"

namespace VT51::test {
namespace {

class SpanCacheTest : public RasterTest
{
protected:
    void SetUp() override
    {
        RasterTest::SetUp();
        draw->mCopyMode = true;
        draw->SetColor(1, TColor(0.2f, 0.4f, 0.8f, 1.0f), 1.0f);
        draw->mScaleX = draw->mScaleY = 8.0f;
        glyph = font.GetGlyphData(font.GetGlyphIndex('g'));
        ASSERT_NE(glyph, nullptr);
    }

    TMemoryTarget DrawG(int x)
    {
        TMemoryTarget target(48, 48);
        draw->Start(8.0f, 30.0f, target.Target());
        draw->Draw(glyph, x, 0);
        draw->Stop();
        return target;
    }

    const TMvecFont font{GetDefaultFontImage().bytes, GetDefaultFontImage().size};
    const std::uint8_t* glyph = nullptr;
};

TEST_F(SpanCacheTest, ReplayIsIdenticalToTheColdScan)
{
    const TMemoryTarget cold = DrawG(0);
    EXPECT_EQ(draw->GetCachedGlyphCount(), 1);
    EXPECT_GT(cold.CountAlpha(255), 20);
    const TMemoryTarget replayed = DrawG(0);
    EXPECT_EQ(draw->GetCachedGlyphCount(), 1);
    EXPECT_EQ(replayed.pixels, cold.pixels);
}

TEST_F(SpanCacheTest, FourQuarterPixelsMoveTheGlyphOnePixel)
{
    const TMemoryTarget at0 = DrawG(0);
    const TMemoryTarget at4 = DrawG(4);
    EXPECT_EQ(draw->GetCachedGlyphCount(), 1); // replayed one pixel to the right
    for (int y = 0; y < 48; ++y)
    {
        EXPECT_EQ(at4.At(0, y), TColor32()) << y;
        for (int x = 1; x < 48; ++x)
            ASSERT_EQ(at4.At(x, y), at0.At(x - 1, y)) << x << "," << y;
    }

    const TMemoryTarget at1 = DrawG(1);
    EXPECT_EQ(draw->GetCachedGlyphCount(), 2); // a new phase is scanned and cached separately
    EXPECT_NE(at1.pixels, at0.pixels);
}

TEST_F(SpanCacheTest, ChangedParametersAreCachedSeparately)
{
    DrawG(0);
    draw->mItalic = true;
    DrawG(0);
    draw->mItalic = false;
    draw->mScaleY = 7.0f;
    DrawG(0);
    draw->mOutlineWidth[0] = 1.0f;
    DrawG(0);
    EXPECT_EQ(draw->GetCachedGlyphCount(), 4);
}

// Keeps the glyphs handed over in glyph mode.
struct TGlyphList final : TOxMiniVecDraw::TGlyphSink
{
    std::vector<TOxMiniVecDraw::TGlyph> glyphs;
    void DrawGlyph(const TOxMiniVecDraw::TGlyph& glyph) override { glyphs.push_back(glyph); }
};

TEST_F(SpanCacheTest, GlyphModeHandsEachGlyphOverWhereItsPixelsLie)
{
    const TTextLayout layout{font, 18};
    draw->mCopyMode = false;
    draw->mAlphaMode = true;
    draw->SetColor(1, TColor(1, 1, 1, 1), 1.0f);
    // Glyph mode first, so that its glyphs are scan-converted there, then replayed below.
    TGlyphList list;
    draw->Start(3.25f, 17.5f, list);
    layout.Draw(draw, "Whisk 42 gravy");
    draw->Stop();
    ASSERT_EQ(14u, list.glyphs.size());

    TMemoryTarget drawn(200, 40), rebuilt(200, 40);
    draw->Start(3.25f, 17.5f, drawn.Target());
    layout.Draw(draw, "Whisk 42 gravy");
    draw->Stop();
    int empty = 0;
    for (const TOxMiniVecDraw::TGlyph& glyph : list.glyphs)
    {
        EXPECT_EQ(8u, glyph.visibleBuffers); // the fill's buffer alone has a colour
        EXPECT_EQ(TColor32(255, 255, 255, 255), glyph.colour);
        EXPECT_TRUE(glyph.oneColour);
        empty += draw->GetGlyphBounds(glyph.id, glyph.visibleBuffers).Width() == 0;
        draw->DrawGlyphCoverage(glyph.id, glyph.visibleBuffers, rebuilt.Target(), glyph.x, glyph.y);
    }
    EXPECT_EQ(2, empty); // the spaces cover nothing
    EXPECT_LT(drawn.CountAlpha(0), 200 * 40);
    EXPECT_EQ(drawn.pixels, rebuilt.pixels);

    // Buffers without a colour show nothing; glyphs of two colours say so.
    EXPECT_TRUE(draw->GetGlyphBounds(list.glyphs[0].id, 1u).Width() == 0);
    draw->SetColor(255, TColor(1, 0, 0, 1), 1.0f);
    list.glyphs.clear();
    draw->Start(0.0f, 20.0f, list);
    layout.Draw(draw, "W");
    draw->Stop();
    ASSERT_EQ(1u, list.glyphs.size());
    EXPECT_EQ(9u, list.glyphs[0].visibleBuffers);
    EXPECT_FALSE(list.glyphs[0].oneColour);
}

} // namespace
} // namespace VT51::test
