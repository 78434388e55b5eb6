// The span cache: replays match cold scans, whole-pixel moves replay, new phases scan anew.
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
        for (int x = 1; x < 48; ++x) ASSERT_EQ(at4.At(x, y), at0.At(x - 1, y)) << x << "," << y;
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

} // namespace
} // namespace VT51::test
