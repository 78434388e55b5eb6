// How runs meet the pixels already in the target: copy, blend over, and alpha build-up; and
// colours whose alpha argument lies outside 0..1.
#include "raster_fixture.h"
#include "support/mvec_builder.h"

namespace VT51::test {
namespace {

struct TPass
{
    TColor colour;
    float alpha;
};

struct TModeCase
{
    const char* name;
    bool copy, alphaMode;
    TColor32 background;
    std::vector<TPass> passes; // drawn one after the other over the same pixels
    TColor32 expected;         // a fully covered pixel afterwards
};

using PixelModeTest = RasterTest;

TEST_F(PixelModeTest, FullyCoveredPixel)
{
    const TColor orange(200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1.0f);
    const TModeCase cases[] = {
        {"copy writes colour and alpha",
         true,
         false,
         TColor32(10, 20, 30, 40),
         {{orange, 0.5f}},
         TColor32(200, 100, 50, 127)},
        // (127 * source + 128 * pixel) / 255 per channel, alpha kept.
        {"blend over keeps the alpha",
         false,
         false,
         TColor32(0, 0, 255, 255),
         {{orange, 0.5f}},
         TColor32(99, 49, 152, 255)},
        {"blend with alpha 0 changes nothing",
         false,
         false,
         TColor32(1, 2, 3, 4),
         {{orange, 0.0f}},
         TColor32(1, 2, 3, 4)},
        // Two runs of alpha 128 over a transparent pixel, as on a screen: the second covers half
        // of the first, so three quarters show, a third of them red and two thirds blue.
        {"alpha mode builds up",
         false,
         true,
         TColor32(0, 0, 0, 0),
         {{TColor(1, 0, 0, 1), 0.503f}, {TColor(0, 0, 1, 1), 0.503f}},
         TColor32(85, 0, 170, 192)},
        // Over a transparent pixel (whatever its colour bytes) a run leaves its own colour and alpha.
        {"alpha mode over a transparent pixel",
         false,
         true,
         TColor32(9, 8, 7, 0),
         {{orange, 0.5f}},
         TColor32(200, 100, 50, 127)},
        // Alpha 127 + 128 * 128 / 255; each channel (127 * 255 * source + 128 * 128 * pixel) / (that
        // alpha * 255).
        {"alpha mode over a half transparent pixel",
         false,
         true,
         TColor32(0, 0, 255, 128),
         {{orange, 0.5f}},
         TColor32(133, 66, 119, 191)},
        // An opaque run hides the pixel.
        {"alpha mode, opaque run",
         false,
         true,
         TColor32(0, 0, 255, 128),
         {{orange, 1.0f}},
         TColor32(200, 100, 50, 255)},
        {"alpha mode with alpha 0 changes nothing",
         false,
         true,
         TColor32(9, 8, 7, 6),
         {{orange, 0.0f}},
         TColor32(9, 8, 7, 6)},
        // An alpha argument outside 0..1 is held there instead of wrapping around the byte.
        {"alpha above 1", true, false, TColor32(), {{orange, 2.0f}}, TColor32(200, 100, 50, 255)},
        {"alpha below 0", true, false, TColor32(5, 5, 5, 5), {{orange, -1.0f}}, TColor32(200, 100, 50, 0)},
    };
    const std::vector<std::uint8_t> square = TOutlineBytes().Rect(1, -7, 7, -1).End();
    draw->mScaleX = draw->mScaleY = 4.0f;
    for (const TModeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        draw->mCopyMode = c.copy;
        draw->mAlphaMode = c.alphaMode;
        TMemoryTarget target(10, 10, c.background);
        for (const TPass& pass : c.passes)
        {
            draw->SetColor(1, pass.colour, pass.alpha);
            DrawInto(target, square, 0, 8);
        }
        EXPECT_EQ(target.At(4, 4), c.expected) << std::hex << target.At(4, 4).value;
        EXPECT_EQ(target.At(9, 9), c.background); // outside the square
    }
}

TEST_F(PixelModeTest, ClearOnStartEmptiesANewTarget)
{
    PlainWhiteCopy();
    draw->mScaleX = draw->mScaleY = 4.0f;
    draw->mClearOnStart = true;
    TMemoryTarget target(10, 10, TColor32(1, 2, 3, 4));
    DrawInto(target, TOutlineBytes().Rect(1, -7, 7, -1).End(), 0, 8);
    EXPECT_EQ(target.At(4, 4), TColor32(255, 255, 255, 255));
    EXPECT_EQ(target.At(9, 9), TColor32());
}

} // namespace
} // namespace VT51::test
