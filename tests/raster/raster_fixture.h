#pragma once
// A fresh rasteriser per test and memory pixel targets to draw into.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ox/minivecdraw.h"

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
        for (TColor32 p : pixels) n += p.Alpha() == alpha;
        return n;
    }
    // Colour words as RGBA bytes, for saving as an image.
    std::vector<std::uint8_t> Rgba() const
    {
        std::vector<std::uint8_t> out;
        out.reserve(pixels.size() * 4);
        for (TColor32 p : pixels) out.insert(out.end(), {p.Red(), p.Green(), p.Blue(), p.Alpha()});
        return out;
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
