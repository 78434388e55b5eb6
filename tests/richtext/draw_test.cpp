// Text drawn into pixels in memory: where the ink lands, which lines are drawn, colours of
// links, outlines and underlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "richtext_fixture.h"

namespace VT51::test {
namespace {

// Every pixel starts opaque white, so whatever a draw changes can be found by its colour. The
// target points straight into the page's own vector and gives the row length in bytes, four to a
// pixel, so the page must outlive the draw.
struct TPage
{
    int width, height;
    std::vector<TColor32> pixels;

    TPage(int w, int h) : width(w), height(h), pixels(size_t(w * h), TColor32(255, 255, 255, 255)) {}
    TOxMiniVecDraw::TPixelTarget Target() { return {pixels.data(), width, height, width * 4}; }
    // No bounds check: x must lie in 0 to width - 1 and y in 0 to height - 1.
    TColor32 At(int x, int y) const { return pixels[size_t(y * width + x)]; }
    // One dark channel is enough, so pure red text (255, 0, 0) is ink too. A black edge pixel
    // covered by a quarter (about 191 in each channel) is not.
    static bool Ink(TColor32 p) { return p.Red() < 128 || p.Green() < 128 || p.Blue() < 128; }
    // The smallest rectangle holding every inked pixel; empty (right < left) when none.
    TRect InkBounds() const
    {
        // The rectangle starts inside out, so the first inked pixel sets all four sides. With no
        // ink, right and bottom stay at -1. Right and bottom name the last inked pixel, not the
        // one after it.
        TRect r(width, height, -1, -1);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Ink(At(x, y)))
                {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x);
                    r.bottom = std::max(r.bottom, y);
                }
        return r;
    }
    int Count(bool (*test)(TColor32)) const { return int(std::count_if(pixels.begin(), pixels.end(), test)); }
};

// The gap between the limits leaves out blended edges: red half covering white is about (255, 128,
// 128) and fails on green and blue.
bool Red(TColor32 p)
{
    return p.Red() > 200 && p.Green() < 60 && p.Blue() < 60;
}
bool Green(TColor32 p)
{
    return p.Green() > 200 && p.Red() < 60 && p.Blue() < 60;
}
bool Blue(TColor32 p)
{
    return p.Blue() > 200 && p.Red() < 60 && p.Green() < 60;
}

using TextDrawTest = RichTextTest;

TEST_F(TextDrawTest, GlyphInkLandsInsideTheBox)
{
    // Block glyphs: ink from 2 to 14 pixels of each 16-pixel cell, 14 pixels above the
    // baseline, which lies 19.75 pixels below the line top; the line starts 1.5 pixels in.
    TTextGraphic graphic = Blocks("ab<br>cd");
    TPage page(200, 120);
    graphic.DrawToPixels(TVec2(10, 20), 100, 1.0f, 1.0f, page.Target());
    // Edge pixels are partly covered, so each edge may land a pixel or so either way.
    const TRect ink = page.InkBounds();
    // Left is the 1.5-pixel inset plus the glyph's own 2. Right adds one whole 16-pixel cell and
    // the 14 where the second glyph's ink ends: 41.5. Top is 19.75 - 14 = 5.75 below the line top,
    // and the second line lies 25 pixels lower.
    EXPECT_NEAR(ink.left, 10 + 3.5, 1.5);
    EXPECT_NEAR(ink.right, 10 + 1.5 + 16 + 14, 1.5);
    EXPECT_NEAR(ink.top, 20 + 5.75, 1.5);
    EXPECT_NEAR(ink.bottom, 20 + 25 + 19.75, 1.5);
    EXPECT_TRUE(TPage::Ink(page.At(10 + 8, 20 + 25 + 12))) << "the second line's first glyph";
    // Row 42 lies between the first line's ink, which ends at 39.75, and the second's, which
    // begins at 50.75.
    EXPECT_FALSE(TPage::Ink(page.At(10 + 17, 20 + 22))) << "the gap between the lines";
}

TEST_F(TextDrawTest, BuiltInFontDrawsReadableInk)
{
    TTextGraphic graphic(str("Whisk 123"), 160, 40, kHAlignCenter, str(), 24, TColor(0.1f, 0.2f, 0.5f, 1.0f));
    TPage page(200, 60);
    graphic.DrawToPixels(TVec2(20, 10), 40, 1.0f, 1.0f, page.Target());
    const TRect ink = page.InkBounds();
    EXPECT_GE(ink.left, 20);
    EXPECT_LT(ink.right, 20 + 160);
    EXPECT_GE(ink.top, 10);
    EXPECT_LT(ink.bottom, 10 + 40);
    // The text colour's red is about 26, so this counts well covered pixels and leaves out the
    // faint edges.
    EXPECT_GT(page.Count([](TColor32 p) { return p.Red() < 100; }), 250);
    // Centred: about as much margin on either side.
    EXPECT_NEAR(ink.left - 20, 20 + 160 - 1 - ink.right, 3);
}

TEST_F(TextDrawTest, LinesOutsideTheClipAreSkippedButStillMoveTheRest)
{
    TTextGraphic graphic = Blocks("a<br>b<br>c");
    TPage page(100, 120);
    // Lines are 25 pixels high: the first ends at 25, within the 30 allowed, while the second
    // would end at 50 and is left out whole.
    graphic.DrawToPixels(TVec2(0, 0), 30, 1.0f, 1.0f, page.Target());
    EXPECT_NEAR(page.InkBounds().bottom, 19.75, 1.5) << "only the first line fits 30 pixels";

    TPage scrolled(100, 120);
    // One and a half lines are 37.5 pixels, so the first line would start at 2.5 and is skipped.
    // The second starts at 27.5, above the draw's origin, and is still drawn whole; the room above
    // row 40 is there to show it.
    graphic.SetScroll(1.5f);
    graphic.DrawToPixels(TVec2(0, 40), 100, 1.0f, 1.0f, scrolled.Target());
    const TRect ink = scrolled.InkBounds();
    EXPECT_NEAR(ink.top, 40 - 12.5 + 5.75, 1.5) << "the second line first, half a line up";
    EXPECT_NEAR(ink.bottom, 40 - 12.5 + 25 + 19.75, 1.5);
}

TEST_F(TextDrawTest, HighlightedLinkDrawsInItsLinkColour)
{
    TTextGraphic graphic(str("<a id='go' color='00ff00'>ab</a>cd"), 200, 40, 0, str("fonts/default.mvec"), kBlockSize,
                         TColor(1, 0, 0, 1));
    // Each call draws on a fresh page, so no colour is left from the call before. Column 8 falls
    // in the link's first glyph and column 40 in the third cell, the first glyph after the link.
    auto linkGlyphIsGreen = [&] {
        TPage page(100, 40);
        graphic.DrawToPixels(TVec2(0, 0), 40, 1.0f, 1.0f, page.Target());
        EXPECT_TRUE(Red(page.At(16 * 2 + 8, 12))) << "the text after the link keeps its colour";
        return Green(page.At(8, 12));
    };
    EXPECT_FALSE(linkGlyphIsGreen());
    const TPoint over(8, 12);
    ASSERT_TRUE(graphic.Rollover(&over));
    EXPECT_TRUE(linkGlyphIsGreen());
}

TEST_F(TextDrawTest, OutlineDrawsFirstAndTheGlyphOnTop)
{
    TTextGraphic graphic(str("<outline color='0000ff' size='2'>a</outline>"), 100, 40, 0, str("fonts/default.mvec"),
                         kBlockSize, TColor(1, 0, 0, 1));
    TPage page(100, 40);
    graphic.DrawToPixels(TVec2(0, 0), 40, 1.0f, 1.0f, page.Target());
    // The point lies well inside the glyph's ink, columns 3.5 to 15.5, so an outline drawn last
    // would turn it blue.
    EXPECT_TRUE(Red(page.At(9, 12))) << "the glyph's middle";
    EXPECT_GT(page.Count(Blue), 30) << "a blue rim around it";

    TTextGraphic plain = Blocks("a");
    TPage plainPage(100, 40);
    plain.DrawToPixels(TVec2(0, 0), 40, 1.0f, 1.0f, plainPage.Target());
    EXPECT_EQ(plainPage.Count(Blue), 0);
}

TEST_F(TextDrawTest, UnderlineRunsBelowTheBaseline)
{
    // Returns the whole ink rectangle, as the right edge is compared as well as the bottom.
    auto lowestInk = [&](const char* text) {
        TTextGraphic graphic = Blocks(text);
        TPage page(100, 40);
        graphic.DrawToPixels(TVec2(0, 0), 40, 1.0f, 1.0f, page.Target());
        return page.InkBounds();
    };
    const TRect plain = lowestInk("ab");
    const TRect underlined = lowestInk("<u>ab</u>");
    EXPECT_NEAR(plain.bottom, 19.75, 1.5);
    EXPECT_GT(underlined.bottom, 20);
    EXPECT_LE(underlined.bottom, 23);
    EXPECT_GE(underlined.right, plain.right - 2) << "under both glyphs";
}

TEST_F(TextDrawTest, NegativeScaleDrawsNothing)
{
    TTextGraphic graphic = Blocks("ab");
    TPage page(100, 40);
    graphic.DrawToPixels(TVec2(0, 0), 40, -1.0f, 1.0f, page.Target());
    // InkBounds leaves right at -1 only on an untouched page; a single inked pixel would make it 0
    // or more.
    EXPECT_LT(page.InkBounds().right, 0);
}

} // namespace
} // namespace VT51::test
