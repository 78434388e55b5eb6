#pragma once
// A fresh rasteriser per test and memory pixel targets to draw into.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "ox/minivecdraw.h"
#include "ox/mvecfont.h"

namespace VT51::test {

// Pixels in memory, rows top first, TColor32 words (bytes blue, green, red, alpha).
struct TMemoryTarget
{
    int width, height;
    std::vector<TColor32> pixels;

    TMemoryTarget(int w, int h, TColor32 fill = TColor32()) : width(w), height(h), pixels(std::size_t(w * h), fill) {}
    TOxMiniVecDraw::TPixelTarget Target() { return {pixels.data(), width, height, width * 4}; }
    TColor32 At(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    int CountAlpha(std::uint8_t alpha) const
    {
        int n = 0;
        for (TColor32 p : pixels)
            n += p.Alpha() == alpha;
        return n;
    }
    // Colour words as RGBA bytes, for saving as an image.
    std::vector<std::uint8_t> Rgba() const
    {
        std::vector<std::uint8_t> out;
        out.reserve(pixels.size() * 4);
        for (TColor32 p : pixels)
            out.insert(out.end(), {p.Red(), p.Green(), p.Blue(), p.Alpha()});
        return out;
    }
};

// Text laid out along one baseline the way text drawing does: a scale that fits ascent plus
// descent into the line's share of the size, the pen advancing by each glyph's advance.
struct TTextLayout
{
    const TMvecFont& font;
    int size;

    float Scale() const
    {
        return TMvecFont::GetLinePercent() * float(size) * 4.0f / (font.GetAscent() + font.GetDescent());
    }
    // Pixels from the line's top to its baseline.
    float Baseline() const { return std::floor(Scale() * (font.GetAscent() + font.GetLeading(true)) / 4.0f); }
    // Draws the text after Start; the caller stops.
    void Draw(TOxMiniVecDraw* draw, const char* text) const
    {
        float pen = 0.0f; // quarter pixels
        for (const char* c = text; *c; ++c)
        {
            const int index = font.GetGlyphIndex(std::uint8_t(*c));
            if (index < 0)
                continue;
            draw->mScaleX = Scale();
            draw->mScaleY = Scale() * font.GetGlyphScaleY(index);
            draw->Draw(font.GetGlyphData(index), int(std::lround(pen)), 0);
            pen += font.GetGlyphAdvance(index) * Scale();
        }
    }
};

class RasterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TOxMiniVecDraw::DestroyInstance();
        draw = TOxMiniVecDraw::GetInstance();
    }
    void TearDown() override { TOxMiniVecDraw::DestroyInstance(); }

    // Draws one outline at (x, y) quarter pixels from the origin (ox, oy) and finishes the target.
    void DrawInto(TMemoryTarget& target, const std::vector<std::uint8_t>& outline, float ox, float oy, int x = 0,
                  int y = 0)
    {
        draw->Start(ox, oy, target.Target());
        draw->Draw(outline.data(), x, y);
        draw->Stop();
    }

    // White fill, copied as it is: pixel alpha shows coverage directly.
    void PlainWhiteCopy()
    {
        draw->mCopyMode = true;
        draw->SetColor(1, TColor(1, 1, 1, 1), 1.0f);
    }

    TOxMiniVecDraw* draw = nullptr;
};

} // namespace VT51::test
