#pragma once
// Builders for small "MVC4" font images and glyph outlines written by tests.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace VT51::test {

// Glyph outline commands; coordinates in font units (stored as 1/128 steps), y growing downward.
class TOutlineBytes
{
public:
    // Starts with the fill colour the engine's fonts use (left colour 1).
    TOutlineBytes() { Colour(2, 1); }

    TOutlineBytes& Colour(std::uint8_t command, std::uint8_t colour) { return Bytes({command, colour}); }
    TOutlineBytes& NewLayer() { return Bytes({1}); }
    TOutlineBytes& DefineColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Bytes({7, r, g, b}); }
    TOutlineBytes& MoveTo(float x, float y) { return Point(4, x, y); }
    TOutlineBytes& LineTo(float x, float y) { return Point(5, x, y); }
    TOutlineBytes& QuadTo(float cx, float cy, float x, float y)
    {
        Point(6, cx, cy);
        return Coordinates(x, y);
    }
    // A closed axis-aligned rectangle.
    TOutlineBytes& Rect(float x0, float y0, float x1, float y1)
    {
        MoveTo(x0, y0).LineTo(x1, y0).LineTo(x1, y1).LineTo(x0, y1);
        return LineTo(x0, y0);
    }
    TOutlineBytes& Bytes(std::initializer_list<std::uint8_t> bytes)
    {
        mBytes.insert(mBytes.end(), bytes);
        return *this;
    }
    std::vector<std::uint8_t> End() const
    {
        std::vector<std::uint8_t> out = mBytes;
        out.push_back(8);
        return out;
    }

private:
    TOutlineBytes& Point(std::uint8_t command, float x, float y)
    {
        mBytes.push_back(command);
        return Coordinates(x, y);
    }
    TOutlineBytes& Coordinates(float x, float y)
    {
        for (float v : {x, y})
        {
            const auto steps = std::uint16_t(std::int16_t(std::lround(v * 128.0f)));
            mBytes.push_back(std::uint8_t(steps & 0xFF));
            mBytes.push_back(std::uint8_t(steps >> 8));
        }
        return *this;
    }
    std::vector<std::uint8_t> mBytes;
};

// One glyph record; metrics in 1/128 font units.
struct TTestGlyph
{
    std::uint32_t codePoint;
    std::int16_t minX, maxX, minY, maxY, advance;
    std::vector<std::uint8_t> outline; // empty: a plain end command
};

// An image with the records in the given order (tests pass them sorted unless they test
// the reader's order check), outlines after the table.
inline std::vector<std::uint8_t> BuildMvec(const std::vector<TTestGlyph>& glyphs, const char* magic = "MVC4")
{
    std::vector<std::uint8_t> image(12 + 18 * glyphs.size(), 0);
    std::memcpy(image.data(), magic, 4);
    image[4] = std::uint8_t(glyphs.size() & 0xFF);
    image[5] = std::uint8_t(glyphs.size() >> 8);
    auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            image[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    for (std::size_t i = 0; i < glyphs.size(); ++i)
    {
        const TTestGlyph& g = glyphs[i];
        const std::size_t at = 12 + 18 * i;
        put(at, g.codePoint, 4);
        put(at + 4, std::uint16_t(g.minX), 2);
        put(at + 6, std::uint16_t(g.maxX), 2);
        put(at + 8, std::uint16_t(g.minY), 2);
        put(at + 10, std::uint16_t(g.maxY), 2);
        put(at + 12, std::uint16_t(g.advance), 2);
        put(at + 14, std::uint32_t(image.size()), 4);
        if (g.outline.empty())
            image.push_back(8);
        else
            image.insert(image.end(), g.outline.begin(), g.outline.end());
    }
    return image;
}

} // namespace VT51::test
