// Fuzz target: an "MVC4" font image from untrusted bytes. Reads the font, asks every metric and
// draws its glyphs (plain, stroked, italic and rotated) into a small memory target.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ox/minivecdraw.h"
#include "ox/mvecfont.h"

// Asks the font's metrics by fixed character codes, then draws glyphs by index through one drawer
// instance, whose scale, outline, slant and rotation are derived from that index and set before
// each Start and Draw.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace VT51;
    const TMvecFont font(data, size);
    // Volatile, so the compiler cannot drop the sums of the metrics.
    volatile float sink = font.GetAscent() + font.GetDescent() + font.GetLeading(true) + font.GetLeading(false);
    for (std::uint32_t c : {0u, 32u, 65u, 87u, 0x20ACu})
        sink = sink + float(font.GetGlyphIndex(c));

    constexpr int kSize = 48;
    std::vector<TColor32> pixels(kSize * kSize);
    TOxMiniVecDraw* draw = TOxMiniVecDraw::GetInstance();
    draw->SetColor(1, TColor(1, 1, 1, 1), 1.0f);
    draw->SetColor(255, TColor(1, 0, 0, 1), 0.5f);
    draw->mAlphaMode = true;
    // At most 64 glyphs bound the time per input, whatever count the font reports.
    const int count = font.GetGlyphCount() < 64 ? font.GetGlyphCount() : 64;
    for (int i = 0; i < count; ++i)
    {
        sink = sink + font.GetGlyphAdvance(i) + font.GetGlyphMinX(i) + font.GetGlyphMaxX(i) + font.GetGlyphScaleY(i);
        draw->mScaleX = 1.0f + float(i % 5);
        draw->mScaleY = draw->mScaleX * font.GetGlyphScaleY(i);
        // The widths cycle by 3 and 4: glyph 5 gets 3.0 and 2.5, glyph 12 gets zero for both.
        draw->mOutlineWidth[0] = (i % 3) * 1.5f;
        draw->mOutlineWidth[1] = (i % 4) * 2.5f;
        draw->mItalic = i % 2;
        // Every seventh glyph, from glyph 0, turns by 30 degrees.
        draw->mRotSin = (i % 7 == 0) ? 0.5f : 0.0f;
        draw->mRotCos = (i % 7 == 0) ? 0.866f : 1.0f;
        draw->Start(4.25f, 36.5f, {pixels.data(), kSize, kSize, kSize * 4});
        draw->Draw(font.GetGlyphData(i), (i % 9) * 3 - 4, (i % 4) - 2);
    }
    draw->Stop();
    TOxMiniVecDraw::DestroyInstance();
    return 0;
}
