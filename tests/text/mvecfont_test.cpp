// Vector font images: glyph look-up, metrics, line leading, per-glyph vertical scale, damaged
// images, and the font built into the program.
#include <gtest/gtest.h>

#include <cstring>

#include "ox/minivecdraw.h"
#include "ox/mvecfont.h"
#include "support/debug_capture.h"
#include "support/mvec_builder.h"

namespace VT51::test {
namespace {

using Testing::TDebugCapture;

// Checks how MVC4 vector font images are read, by building small ones in memory, handing them to
// TMvecFont and comparing the answers with hand-worked numbers. A code point is first turned into
// a glyph index, and that index is then the key to the metrics and the outline. Coordinates are
// stored in 128ths of a unit with y growing downwards, so -1280 means 10 units above the baseline.
// Damage to the record table empties the whole font, while a bad outline costs only that glyph its
// drawing data.
TMvecFont MakeFont(const std::vector<std::uint8_t>& image)
{
    return TMvecFont(image.data(), image.size());
}

// W reaches 10 units above the baseline, g 3 below; the underscore hangs deeper but does not count.
std::vector<TTestGlyph> MetricsGlyphs()
{
    // Each entry holds code point, left, right, top, bottom, advance and outline. The descent the
    // test expects comes from g, 384 / 128 = 3; the underscore would have given 1000 / 128, about
    // 7.8.
    return {
        {'W', 0, 1300, -1280, 0, 1400, {}},
        {'_', 0, 1000, 0, 1000, 1000, {}},
        {'g', 100, 900, -900, 384, 1050, {}},
        {0x2605, 0, 1500, -1990, 0, 1600, {}}, // a tall star above the line box
    };
}

// Records must rise by code point, because the font refuses a table that is out of order. Sorting
// here lets glyphs be listed in whatever order reads best.
std::vector<TTestGlyph> Sorted(std::vector<TTestGlyph> glyphs)
{
    std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.codePoint < b.codePoint; });
    return glyphs;
}

TEST(MvecFont, MetricsTable)
{
    const TMvecFont font = MakeFont(BuildMvec(Sorted(MetricsGlyphs())));
    ASSERT_EQ(font.GetGlyphCount(), 4);
    EXPECT_FLOAT_EQ(font.GetAscent(), 10.0f);
    EXPECT_FLOAT_EQ(font.GetDescent(), 3.0f);
    // Leading: (10 + 3) * 0.2 / 0.8 = 3.25, split 0.15 : 0.05.
    EXPECT_NEAR(font.GetLeading(true), 2.4375f, 1e-5f);
    EXPECT_NEAR(font.GetLeading(false), 0.8125f, 1e-5f);
    // Ascent and descent together fill 80 % of a line: 13 / 0.8 = 16.25 units, which is the 13
    // plus the 3.25 of leading.
    EXPECT_NEAR(TMvecFont::GetLinePercent(), 0.8f, 1e-6f);

    const int g = font.GetGlyphIndex('g');
    ASSERT_GE(g, 0);
    EXPECT_FLOAT_EQ(font.GetGlyphAdvance(g), 1050.0f / 128.0f);
    EXPECT_FLOAT_EQ(font.GetGlyphMinX(g), 100.0f / 128.0f);
    EXPECT_FLOAT_EQ(font.GetGlyphMaxX(g), 900.0f / 128.0f);
    EXPECT_FLOAT_EQ(font.GetGlyphScaleY(g), 1.0f);
    // The star is 25 % taller than the box above the line (10 + 2.4375 units): scaled to 0.8.
    EXPECT_NEAR(font.GetGlyphScaleY(font.GetGlyphIndex(0x2605)), 0.8f, 1e-3f);
    EXPECT_FALSE(font.GetForceBold());
    EXPECT_FLOAT_EQ(font.GetBoldScale(), 1.0f);

    // A missing glyph, and indices outside the table.
    EXPECT_EQ(font.GetGlyphIndex('x'), -1);
    // With four glyphs the valid indices are 0 to 3, so 4 is the first one past the end. The
    // vertical scale falls back to 1, the neutral factor, and the other metrics to 0.
    for (int index : {-1, 4, 1000})
    {
        EXPECT_EQ(font.GetGlyphData(index), nullptr);
        EXPECT_EQ(font.GetGlyphAdvance(index), 0.0f);
        EXPECT_EQ(font.GetGlyphMinX(index), 0.0f);
        EXPECT_EQ(font.GetGlyphMaxX(index), 0.0f);
        EXPECT_EQ(font.GetGlyphScaleY(index), 1.0f);
    }
}

TEST(MvecFont, LookupBisectsTheSortedTable)
{
    const TMvecFont font =
        MakeFont(BuildMvec({{'A', 0, 0, 0, 0, 0, {}}, {'M', 0, 0, 0, 0, 0, {}}, {0x20AC, 0, 0, 0, 0, 0, {}}}));
    EXPECT_EQ(font.GetGlyphIndex('A'), 0);
    EXPECT_EQ(font.GetGlyphIndex('M'), 1);
    EXPECT_EQ(font.GetGlyphIndex(0x20AC), 2);
    // One miss for each place a search can end: before A, between A and M, between M and the last
    // record, directly below the last record, and beyond it.
    for (std::uint32_t missing : {0u, std::uint32_t('B'), std::uint32_t('Z'), 0x20ABu, 0xFFFFFFFFu})
        EXPECT_EQ(font.GetGlyphIndex(missing), -1);
}

TEST(MvecFont, FontWithoutWTakesTheTallestAsciiGlyph)
{
    // Without a W, d sets the ascent as 1000 / 128 = 7.8125 units, ahead of a with 700.
    const TMvecFont font = MakeFont(BuildMvec({{'a', 0, 0, -700, 0, 0, {}}, {'d', 0, 0, -1000, 10, 0, {}}}));
    EXPECT_FLOAT_EQ(font.GetAscent(), 1000.0f / 128.0f);
    EXPECT_FLOAT_EQ(font.GetDescent(), 10.0f / 128.0f);
}

TEST(MvecFont, DamagedImagesGiveAnEmptyFont)
{
    std::vector<std::uint8_t> good = BuildMvec({{'A', 0, 0, 0, 0, 0, {}}, {'W', 0, 0, -1280, 0, 0, {}}});
    // The 12-byte header, one whole 18-byte record and 5 bytes of the second: 35 bytes where two
    // records need 48.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 12 + 18 + 5);
    std::vector<std::uint8_t> unsorted = BuildMvec({{'W', 0, 0, -1280, 0, 0, {}}, {'A', 0, 0, 0, 0, 0, {}}});
    std::vector<std::uint8_t> duplicate = BuildMvec({{'A', 0, 0, 0, 0, 0, {}}, {'A', 0, 0, 0, 0, 0, {}}});
    std::vector<std::uint8_t> overCount = good;
    // A table of 255 records would need 12 + 255 * 18 = 4602 bytes, far more than this image has.
    overCount[4] = 0xFF; // 255 records claimed in a two-record file
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> image;
    } cases[] = {
        {"older magic", BuildMvec({{'W', 0, 0, -1280, 0, 0, {}}}, "MVC3")},
        {"shorter than the header", {'M', 'V', 'C', '4', 1}},
        {"record table cut short", truncated},
        {"count beyond the file", overCount},
        {"records out of order", unsorted},
        {"repeated code point", duplicate},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TDebugCapture capture;
        const TMvecFont font = MakeFont(c.image);
        EXPECT_EQ(font.GetGlyphCount(), 0);
        EXPECT_EQ(font.GetGlyphIndex('W'), -1);
        EXPECT_EQ(font.GetAscent(), 0.0f);
        EXPECT_EQ(font.GetDescent(), 0.0f);
        EXPECT_EQ(font.GetLeading(true), 0.0f);
        // A refused image is reported exactly once, and the look-ups made above add no further
        // lines.
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
    TDebugCapture capture;
    const TMvecFont none(nullptr, 0);
    EXPECT_EQ(none.GetGlyphCount(), 0);
}

TEST(MvecFont, OutlinesOutsideTheImageAreRefused)
{
    std::vector<std::uint8_t> image = BuildMvec({
        {'A', 0, 0, 0, 0, 500, TOutlineBytes().Rect(0, -2, 2, 0).End()},
        {'B', 0, 0, 0, 0, 600, {}},
        {'C', 0, 0, 0, 0, 700, {}},
        {'D', 0, 0, 0, 0, 800, TOutlineBytes().MoveTo(0, 0).End()},
    });
    auto setOffset = [&](int record, std::uint32_t offset) {
        // The outline offset is the last 4 bytes of a record, so for record 2 it starts at 12 + 36
        // + 14 = 62. That is not a multiple of 4, hence the memcpy instead of a write through a
        // pointer.
        std::memcpy(&image[12 + 18 * std::size_t(record) + 14], &offset, 4);
    };
    setOffset(1, std::uint32_t(image.size()) + 100); // past the end
    setOffset(2, 12);                                // inside the record table
    image.erase(image.end() - 3, image.end());       // D's outline loses its last point bytes and end
    TDebugCapture capture;
    const TMvecFont font = MakeFont(image);
    // The record table itself is intact, so all four glyphs stay findable in spite of three bad
    // outlines.
    ASSERT_EQ(font.GetGlyphCount(), 4);
    EXPECT_NE(font.GetGlyphData(0), nullptr);
    for (int damaged : {1, 2, 3})
    {
        EXPECT_EQ(font.GetGlyphData(damaged), nullptr) << damaged;
        EXPECT_GT(font.GetGlyphAdvance(damaged), 0.0f); // metrics stay usable
    }
    // The three bad outlines share a single debug line.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(MvecFont, BuiltInFont)
{
    const TMvecFontImage image = GetDefaultFontImage();
    ASSERT_GT(image.size, 12u);
    EXPECT_EQ(std::memcmp(image.bytes, "MVC4", 4), 0);
    const TMvecFont font(image.bytes, image.size);
    // Printable ASCII, Latin-1 letters and common punctuation, every outline intact.
    for (std::uint32_t c : {32u, std::uint32_t('A'), std::uint32_t('W'), std::uint32_t('g'), std::uint32_t('~'), 0xE9u,
                            0xFFu, 0x2014u, 0x201Cu, 0x2026u, 0x20ACu})
    {
        const int index = font.GetGlyphIndex(c);
        ASSERT_GE(index, 0) << c;
        EXPECT_NE(font.GetGlyphData(index), nullptr) << c;
        EXPECT_GT(font.GetGlyphAdvance(index), 0.0f) << c;
    }
    // The whole printable range must at least be present; the outlines were only tried on the
    // selection above.
    for (std::uint32_t c = 32; c < 127; ++c)
        EXPECT_GE(font.GetGlyphIndex(c), 0) << c;
    EXPECT_EQ(font.GetGlyphIndex(0x4E00), -1);
    // An em of 16 units: capitals about 11.7 units tall, descenders about 3 to 4 below.
    EXPECT_NEAR(font.GetAscent(), 11.7f, 0.5f);
    EXPECT_GT(font.GetDescent(), 2.5f);
    EXPECT_LT(font.GetDescent(), 5.0f);
    EXPECT_GT(font.GetGlyphAdvance(font.GetGlyphIndex('W')), font.GetGlyphAdvance(font.GetGlyphIndex('i')));
}

TEST(MvecFont, DestroyingAFontForgetsItsCachedGlyphs)
{
    // The cache belongs to a shared instance, so a new one is made first. Otherwise glyphs left by
    // earlier drawing could spoil the exact counts below.
    TOxMiniVecDraw::DestroyInstance();
    TOxMiniVecDraw* draw = TOxMiniVecDraw::GetInstance();
    std::vector<TColor32> pixels(16 * 16);
    {
        // The font lives only inside this block while the drawer outlives it, so the count of 0
        // after the brace can only come from the font's destruction.
        const TMvecFont font =
            MakeFont(BuildMvec({{'A', 0, 256, -256, 0, 300, TOutlineBytes().Rect(0, -2, 2, 0).End()}}));
        draw->Start(4, 12, {pixels.data(), 16, 16, 16 * 4});
        draw->Draw(font.GetGlyphData(0), 0, 0);
        draw->Stop();
        EXPECT_EQ(draw->GetCachedGlyphCount(), 1);
    }
    EXPECT_EQ(draw->GetCachedGlyphCount(), 0);
    TOxMiniVecDraw::DestroyInstance();
}

} // namespace
} // namespace VT51::test
