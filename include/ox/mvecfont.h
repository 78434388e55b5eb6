// Vector fonts: TMvecFont reads an "MVC4" font image (the contents of a ".mvec" file) and answers
// glyph look-ups by code point, glyph metrics, the font's ascent, descent and line leading, and
// each glyph's outline for the vector-outline rasteriser (ox/minivecdraw.h).
//
// Image layout (little-endian, offsets from the start of the image):
//   0  "MVC4"    4  glyph count (16-bit)    6  six bytes the reader ignores
//   12 one 18-byte record per glyph, sorted by code point:
//      code point (32-bit), min x, max x, min y (top), max y (bottom), advance (signed 16-bit,
//      1/128 font units, y growing downward), offset of the glyph's outline (32-bit)
//   ... outline data (commands, see ox/minivecdraw.h), each glyph's ending with the end command
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace VT51 {

class TMvecFont
{
public:
    // Takes ownership of an image of `size` bytes. A null, short or foreign image, a record table
    // that runs past the end or records out of code-point order give a font with no glyphs
    // (reported with a debug line). A glyph whose outline lies outside the image or does not end
    // before it keeps its metrics but has no outline (GetGlyphData answers null).
    TMvecFont(std::unique_ptr<std::uint8_t[]> image, std::size_t size);
    // Reads a copy of the bytes (the caller keeps its own).
    TMvecFont(const void* bytes, std::size_t size);
    ~TMvecFont();
    TMvecFont(const TMvecFont&) = delete;
    TMvecFont& operator=(const TMvecFont&) = delete;

    int GetGlyphCount() const { return mGlyphCount; }
    // Index of the glyph for the code point; -1 when none. The first kDirectCodePoints code points
    // are answered from a table made when the font is read, the rest by bisection over the
    // sorted records.
    int GetGlyphIndex(std::uint32_t codePoint) const
    {
        return codePoint < kDirectCodePoints ? mDirectGlyphs[codePoint] : FindGlyphIndex(codePoint);
    }
    // The glyph's outline commands inside the image; null for an index outside the table or a
    // glyph whose outline is damaged.
    const std::uint8_t* GetGlyphData(int index) const;

    // Glyph metrics in font units; 0 for an index outside the table.
    float GetGlyphMinX(int index) const;
    float GetGlyphMaxX(int index) const;
    float GetGlyphAdvance(int index) const;
    // Vertical scale that keeps a tall glyph inside the line box; 1 for an index outside the table.
    float GetGlyphScaleY(int index) const;

    float GetAscent() const { return mAscent; }
    float GetDescent() const { return mDescent; }
    // Leading above (top) or below the line; the line box reaches ascent + GetLeading(true) above
    // the baseline and descent + GetLeading(false) below it.
    float GetLeading(bool top) const;
    // Share of the line height taken by ascent plus descent.
    static float GetLinePercent();

    bool GetForceBold() const { return mForceBold; }
    float GetBoldScale() const { return mBoldScale; }

    // Share of the line spacing above the line (the share below is kLeadingBottom).
    static constexpr float gLSTop = 0.15f;
    static constexpr float kLeadingBottom = 0.05f;

    static constexpr std::uint32_t kDirectCodePoints = 256;

private:
    void Read();
    int FindGlyphIndex(std::uint32_t codePoint) const;
    std::int16_t RecordValue(int index, int offset) const;
    bool OutlineFits(std::uint32_t offset) const;

    std::unique_ptr<std::uint8_t[]> mImage;
    std::size_t mSize = 0;
    std::int32_t mGlyphCount = 0;
    std::vector<std::uint32_t> mCodePoints;
    std::array<std::int32_t, kDirectCodePoints> mDirectGlyphs;
    std::vector<float> mScales;
    std::vector<bool> mOutlineValid;
    float mAscent = 0.0f;
    float mDescent = 0.0f;
    bool mForceBold = false;
    float mBoldScale = 1.0f;
};

// The font image built into the program, the last resort when no font file can be read.
struct TMvecFontImage
{
    const std::uint8_t* bytes;
    std::size_t size;
};
TMvecFontImage GetDefaultFontImage();

} // namespace VT51
