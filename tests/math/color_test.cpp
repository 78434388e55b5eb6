/*
 * Checks the conversions between colours held as four float channels, colours packed into a 32-bit
 * word, and hue, saturation and lightness. Packing truncates and limits each channel, while
 * unpacking divides by 255, and the tests cover both directions as well as a round trip. Tables of
 * cases hold the edge values, with the channels named in the trace when one fails.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "ox/color.h"

using namespace VT51;

namespace {

TEST(Color32, BytesPackAsAlphaRedGreenBlue)
{
    // The constructor takes red, green, blue, alpha, but the word has alpha in its top byte, so
    // the last argument 0x44 comes first in 0x44112233.
    TColor32 c(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(c.value, 0x44112233u);
    EXPECT_EQ(c.Alpha(), 0x44);
    EXPECT_EQ(c.Red(), 0x11);
    EXPECT_EQ(c.Green(), 0x22);
    EXPECT_EQ(c.Blue(), 0x33);
    c.SetAlpha(0x80);
    EXPECT_EQ(c.value, 0x80112233u);
    EXPECT_EQ(TColor32().value, 0u);
}

// Each channel times 255, truncated, saturated to 0..255; an out-of-range channel never
// changes its neighbours.
TEST(Color32, FloatChannelsAreTruncatedAndSaturated)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        TColor in;
        std::uint32_t expected;
    };
    // In the third case 0.5 * 255 = 127.5 becomes 0x7F, 63.75 becomes 0x3F, 2.55 becomes 0x02 and
    // 254.745 becomes 0xFE, where rounding would give 0xFF. A channel that is not a number gives
    // 0, and infinities go to the nearest limit.
    const Case cases[] = {
        {{1, 1, 1, 1}, 0xFFFFFFFFu},
        {{0, 0, 0, 0}, 0x00000000u},
        {{0.5f, 0.25f, 0.01f, 0.999f}, 0xFE7F3F02u},
        {{1.2f, 0, 0, 0}, 0x00FF0000u}, // over-bright red saturates, alpha stays 0
        {{0, 1.2f, 0, 1}, 0xFF00FF00u}, // ... and does not carry into red
        {{0, 0, 2.0f, 0}, 0x000000FFu},
        {{0, 0, 0, 1.5f}, 0xFF000000u},
        {{-0.5f, 1, -1, 1}, 0xFF00FF00u}, // negative channels give 0, not wrapped bytes
        {{nan, inf, -inf, 1e30f}, 0xFF00FF00u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in.r << "," << c.in.g << "," << c.in.b << "," << c.in.a);
        EXPECT_EQ(TColor32(c.in).value, c.expected) << std::hex << TColor32(c.in).value;
    }
}

TEST(Color, InitDividesBytesBy255)
{
    TColor c;
    c.Init(255, 0, 51, 102);
    EXPECT_EQ(c, TColor(1, 0, 51 / 255.0f, 102 / 255.0f));
    TColor fromWord;
    // Reading the bytes out of a packed word must give exactly the same floats as passing them one
    // by one.
    fromWord.Init(TColor32(255, 0, 51, 102));
    EXPECT_EQ(fromWord, c);
    // Round trip through the packed word keeps every byte.
    EXPECT_EQ(TColor32(c).value, TColor32(255, 0, 51, 102).value);
}

TEST(Color, EqualityComparesAllFourChannels)
{
    EXPECT_TRUE(TColor(0.1f, 0.2f, 0.3f, 0.4f) == TColor(0.1f, 0.2f, 0.3f, 0.4f));
    // Differs in alpha only, and the next line in red only, so a comparison that skipped either
    // end would be caught.
    EXPECT_TRUE(TColor(0.1f, 0.2f, 0.3f, 0.4f) != TColor(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_TRUE(TColor(0.1f, 0.2f, 0.3f, 0.4f) != TColor(0.0f, 0.2f, 0.3f, 0.4f));
}

TEST(Color, FromHSLConvertsToRGBAndCopiesAlpha)
{
    struct Case
    {
        float h, s, l;
        TColor expected;
    };
    // Hue runs from 0 to 1 for the full circle, so thirds are the primaries. For the last case m2
    // = 0.75 + 0.5 - 0.375 = 0.875 and the low value is 2 * 0.75 - 0.875 = 0.625; at hue 0 red
    // gets the high one, green and blue the low one.
    const Case cases[] = {
        {0, 1, 0.5f, {1, 0, 0, 0.7f}},
        {1.0f / 3, 1, 0.5f, {0, 1, 0, 0.7f}},
        {2.0f / 3, 1, 0.5f, {0, 0, 1, 0.7f}},
        {1.0f / 6, 1, 0.5f, {1, 1, 0, 0.7f}},      // yellow
        {0.5f, 1, 0.25f, {0, 0.5f, 0.5f, 0.7f}},   // dark cyan
        {0.9f, 0, 0.5f, {0.5f, 0.5f, 0.5f, 0.7f}}, // no saturation: grey whatever the hue
        {0, 1, 1, {1, 1, 1, 0.7f}},
        {0, 0.5f, 0.75f, {0.875f, 0.625f, 0.625f, 0.7f}}, // light branch: m2 = l + s - l*s
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hsl " << c.h << "," << c.s << "," << c.l);
        TColor col;
        col.FromHSL(c.h, c.s, c.l, 0.7f);
        // Hues such as 1/3 are not exact in float, so the computed channels get a small tolerance.
        // Alpha is only copied and must match exactly.
        EXPECT_NEAR(col.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(col.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(col.b, c.expected.b, 1e-5f);
        EXPECT_EQ(col.a, 0.7f);
    }
}

} // namespace
