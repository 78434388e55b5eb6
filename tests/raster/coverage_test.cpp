// Scan conversion: coverage inside and on the edges of a shape (and the part of the target
// written), the target's last column, clipping, damaged outline data, edge-array growth, italic
// and stroked outlines.
#include <cmath>

#include "raster_fixture.h"
#include "support/mvec_builder.h"

namespace VT51::test {
namespace {

using CoverageTest = RasterTest;

TEST_F(CoverageTest, SquareIsFullInsideAndPartialOnItsEdges)
{
    PlainWhiteCopy();
    draw->mScaleX = draw->mScaleY = 4.0f; // one font unit is one pixel
    TMemoryTarget target(32, 32);
    // Borders on half pixels: x 12.5 to 16.5, y 13.5 to 17.5 around the origin (10, 20).
    DrawInto(target, TOutlineBytes().Rect(2.5f, -6.5f, 6.5f, -2.5f).End(), 10, 20);

    for (int y = 14; y <= 16; ++y)
        for (int x = 13; x <= 15; ++x)
            EXPECT_EQ(target.At(x, y).Alpha(), 255) << x << "," << y;
    for (auto [x, y] : {std::pair{12, 15}, {16, 15}, {14, 13}, {14, 17}})
    {
        EXPECT_GT(target.At(x, y).Alpha(), 0) << x << "," << y;
        EXPECT_LT(target.At(x, y).Alpha(), 255) << x << "," << y;
    }
    // The top row holds one of the four sample rows: 4 of 16 samples, level 3.
    EXPECT_EQ(target.At(14, 13).Alpha(), (255 * 16 * 4) >> 8);
    for (auto [x, y] : {std::pair{11, 15}, {17, 15}, {14, 12}, {14, 18}})
        EXPECT_EQ(target.At(x, y).Alpha(), 0);
    EXPECT_EQ(target.At(14, 15), TColor32(255, 255, 255, 255));
    // What was written is known after Stop: the covered pixels, not the whole target.
    EXPECT_EQ(TRect(12, 13, 17, 18), draw->GetWrittenRect());

    // A quarter-pixel sliver in one sample row is the lowest level: 16/256 of the alpha.
    TMemoryTarget sliver(32, 32);
    DrawInto(sliver, TOutlineBytes().Rect(2.75f, -6.5f, 3.0f, -6.25f).End(), 10, 20);
    EXPECT_EQ(sliver.At(12, 13).Alpha(), (255 * 16 * 1) >> 8);
    // A new target starts with nothing written (the run may reach one pixel on, uncovered).
    const TRect written = draw->GetWrittenRect();
    EXPECT_EQ(TRect(12, 13, written.right, 14), written);
    EXPECT_LE(written.right, 14);
}

TEST_F(CoverageTest, RunsReachTheLastColumnOfTheTarget)
{
    PlainWhiteCopy();
    draw->mScaleX = draw->mScaleY = 4.0f;
    TMemoryTarget target(64, 8);
    DrawInto(target, TOutlineBytes().Rect(-2, -6, 80, -2).End(), 0, 8);
    for (int x : {0, 62, 63})
        EXPECT_EQ(target.At(x, 4).Alpha(), 255) << x;
}

TEST_F(CoverageTest, ShapesBeyondTheRowRangeAreClipped)
{
    PlainWhiteCopy();
    // At this scale the shape reaches 100000 sample rows above and below the origin, more than
    // the row buckets hold: the rows near the origin are still filled, the rest are clipped.
    draw->mScaleX = draw->mScaleY = 1000.0f;
    TMemoryTarget target(32, 32);
    DrawInto(target, TOutlineBytes().Rect(-0.1f, -100, 0.1f, 100).End(), 16, 16);
    EXPECT_EQ(target.CountAlpha(255), 32 * 32);
}

TEST_F(CoverageTest, UnknownCommandsAndExtraLayersAreIgnored)
{
    PlainWhiteCopy();
    draw->mScaleX = draw->mScaleY = 4.0f;
    const std::vector<std::uint8_t> plain = TOutlineBytes().Rect(1, -5, 7, -1).End();
    const std::vector<std::uint8_t> junk = TOutlineBytes()
                                               .Bytes({0, 9, 0xEE})
                                               .MoveTo(1, -5)
                                               .Bytes({0x42})
                                               .LineTo(7, -5)
                                               .LineTo(7, -1)
                                               .LineTo(1, -1)
                                               .LineTo(1, -5)
                                               .End();
    // Layers stop at 3: the sixth layer fills like the third.
    const std::vector<std::uint8_t> layered =
        TOutlineBytes().NewLayer().NewLayer().NewLayer().NewLayer().Colour(2, 1).Rect(1, -5, 7, -1).End();

    TMemoryTarget expected(16, 16), a(16, 16), b(16, 16);
    DrawInto(expected, plain, 2, 10);
    DrawInto(a, junk, 2, 10);
    DrawInto(b, layered, 2, 10);
    EXPECT_GT(expected.CountAlpha(255), 0);
    EXPECT_EQ(a.pixels, expected.pixels);
    EXPECT_EQ(b.pixels, expected.pixels);
}

TEST_F(CoverageTest, GlyphWithMoreEdgesThanTheArrayHoldsIsParsedAgain)
{
    PlainWhiteCopy();
    draw->mScaleX = draw->mScaleY = 4.0f;
    // 400 squares of 4 x 4 pixels: 800 edges that cross sample rows, more than the initial 512.
    TOutlineBytes many;
    for (int i = 0; i < 400; ++i)
    {
        const float x = float(i % 40) * 5.0f + 1.0f, top = -float(i / 40) * 5.0f - 5.0f;
        many.Rect(x, top, x + 4.0f, top + 4.0f);
    }
    const std::vector<std::uint8_t> first = many.End();
    const std::vector<std::uint8_t> second = first; // same outline elsewhere: scanned anew

    TMemoryTarget restarted(210, 60), grown(210, 60);
    DrawInto(restarted, first, 2, 55); // grows the edge array while parsing
    DrawInto(grown, second, 2, 55);    // fits at once
    EXPECT_EQ(draw->GetCachedGlyphCount(), 2);
    // Sample rows sit on quarter-pixel lines, so a square on whole pixels fills 4 x 3 of them.
    EXPECT_EQ(restarted.CountAlpha(255), 400 * 4 * 3);
    EXPECT_EQ(restarted.pixels, grown.pixels);
}

// Mean x of the covered pixels of one row, weighted by alpha.
float CoverageCentre(const TMemoryTarget& t, int y)
{
    float sum = 0, weight = 0;
    for (int x = 0; x < t.width; ++x)
    {
        sum += float(x) * t.At(x, y).Alpha();
        weight += t.At(x, y).Alpha();
    }
    return weight > 0 ? sum / weight : -1.0f;
}

TEST_F(CoverageTest, ItalicStemLeansRightTowardTheTop)
{
    PlainWhiteCopy();
    draw->mScaleX = draw->mScaleY = 4.0f;
    const std::vector<std::uint8_t> stem = TOutlineBytes().Rect(0, -12, 2, 0).End();
    TMemoryTarget upright(32, 20), italic(32, 20);
    DrawInto(upright, stem, 8, 16);
    draw->mItalic = true;
    DrawInto(italic, stem, 8, 16);
    EXPECT_NEAR(CoverageCentre(upright, 5), CoverageCentre(upright, 14), 0.01f);
    // x moves by -y/3: 12 units up, 4 pixels right at the top.
    EXPECT_GT(CoverageCentre(italic, 5) - CoverageCentre(italic, 14), 2.5f);
}

TEST_F(CoverageTest, OutlinePassStrokesAroundTheFill)
{
    draw->mCopyMode = true;
    draw->mScaleX = draw->mScaleY = 4.0f;
    draw->SetColor(1, TColor(1, 1, 1, 1), 1.0f);   // fill white
    draw->SetColor(255, TColor(1, 0, 0, 1), 1.0f); // first outline pass red
    TMemoryTarget plain(24, 24), stroked(24, 24);
    const std::vector<std::uint8_t> square = TOutlineBytes().Rect(6, -16, 16, -6).End();
    DrawInto(plain, square, 0, 24);
    for (float width : {1.5f, 3.0f, 5.0f}) // the three pens
    {
        SCOPED_TRACE(width);
        draw->mOutlineWidth[0] = width;
        stroked = TMemoryTarget(24, 24);
        DrawInto(stroked, square, 0, 24);
        // Left of the square, inside the stroke: red; the inside keeps the fill colour.
        EXPECT_EQ(plain.At(5, 12).Alpha(), 0);
        EXPECT_EQ(stroked.At(5, 12), TColor32(255, 0, 0, 255));
        EXPECT_EQ(stroked.At(11, 12), TColor32(255, 255, 255, 255));
        EXPECT_GT(stroked.CountAlpha(255), plain.CountAlpha(255));
    }
}

} // namespace
} // namespace VT51::test
