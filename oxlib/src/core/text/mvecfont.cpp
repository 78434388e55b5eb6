/*
 * Turns an in-memory MVC4 image into a font that text layout can measure. Construction takes over
 * or copies the bytes and runs Read once, which checks the glyph table and then derives ascent,
 * descent and a vertical scale for each glyph. The getters take a record index, so a caller looks
 * a code point up once and then asks for its metrics. Records are little-endian with metrics in
 * units of 1/128, and outline pointers lead into the image the font owns.
 */
#include "ox/mvecfont.h"

#include <algorithm>
#include <cstring>

#include "core/raster/outline_commands.h"
#include "ox/minivecdraw.h"
#include "ox/oxos.h"
#include "ox/str.h"
#include "ox/strformat.h"

namespace VT51 {
namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kRecordSize = 18;
constexpr float kUnit = 1.0f / 128.0f;

// Record field offsets.
constexpr int kMinX = 4, kMaxX = 6, kMinY = 8, kMaxY = 10, kAdvance = 12, kOutlineOffset = 14;

std::uint32_t Read32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::unique_ptr<std::uint8_t[]> CopyBytes(const void* bytes, std::size_t size)
{
    if (!bytes)
        return nullptr;
    // Empty input still gets one byte, so the result is non-null and Read rejects it by its size;
    // null is kept for having no image at all.
    auto copy = std::make_unique<std::uint8_t[]>(size ? size : 1);
    if (size)
        std::memcpy(copy.get(), bytes, size);
    return copy;
}

} // namespace

// mSize is initialised from mImage, so mImage has to be declared before it.
TMvecFont::TMvecFont(std::unique_ptr<std::uint8_t[]> image, std::size_t size)
    : mImage(std::move(image)), mSize(mImage ? size : 0)
{
    mDirectGlyphs.fill(-1);
    Read();
}

TMvecFont::TMvecFont(const void* bytes, std::size_t size) : TMvecFont(CopyBytes(bytes, size), size) {}

TMvecFont::~TMvecFont()
{
    // The rasteriser keys its span cache by outline address; an image freed here may be replaced
    // by another at the same address, which must not replay this font's glyphs.
    if (mImage)
        TOxMiniVecDraw::ForgetOutlines(mImage.get(), mImage.get() + mSize);
}

void TMvecFont::Read()
{
    const std::uint8_t* image = mImage.get();
    if (!image)
    {
        oxWriteDbg("Vector font: no image.");
        return;
    }
    if (mSize < kHeaderSize || std::memcmp(image, "MVC4", 4) != 0)
    {
        oxWriteDbg("Vector font: not an MVC4 image.");
        return;
    }
    const int count = image[4] | image[5] << 8;
    // The count is at most 65535, so this sum cannot overflow. Two glyphs need 12 + 2 * 18 = 48
    // bytes. Once this holds, records below count can be read without further checks.
    if (kHeaderSize + kRecordSize * std::size_t(count) > mSize)
    {
        oxWriteDbg(str::getFormatted("Vector font: %d glyph records do not fit in %d bytes.", count, int(mSize)));
        return;
    }
    std::vector<std::uint32_t> codePoints(std::size_t(count), 0);
    for (int i = 0; i < count; ++i)
    {
        codePoints[std::size_t(i)] = Read32(image + kHeaderSize + kRecordSize * std::size_t(i));
        // Look-ups bisect the table, which needs strictly ascending code points.
        if (i > 0 && codePoints[std::size_t(i)] <= codePoints[std::size_t(i) - 1])
        {
            oxWriteDbg("Vector font: glyph records are not sorted by code point.");
            return;
        }
    }
    // Set only after the whole table has passed, and before OutlineFits, which works out the
    // table's end from mGlyphCount.
    mGlyphCount = count;
    mCodePoints = std::move(codePoints);
    for (int i = 0; i < count && mCodePoints[std::size_t(i)] < kDirectCodePoints; ++i)
        mDirectGlyphs[mCodePoints[std::size_t(i)]] = i;

    mOutlineValid.assign(std::size_t(count), false);
    int damaged = 0;
    for (int i = 0; i < count; ++i)
    {
        const std::uint32_t offset = Read32(image + kHeaderSize + kRecordSize * std::size_t(i) + kOutlineOffset);
        mOutlineValid[std::size_t(i)] = OutlineFits(offset);
        if (!mOutlineValid[std::size_t(i)])
            ++damaged;
    }
    if (damaged)
        oxWriteDbg(str::getFormatted("Vector font: %d glyph outlines lie outside the image.", damaged));

    // Y grows downwards in the records, so a top edge above the baseline is negative: a W with a
    // minimum of -96 gives an ascent of 96 / 128 = 0.75.
    const int w = GetGlyphIndex('W');
    if (w >= 0)
    {
        mAscent = -RecordValue(w, kMinY) * kUnit;
    }
    else
    {
        // Without a W the tallest ASCII glyph stands in for it.
        for (int i = 0; i < count && mCodePoints[std::size_t(i)] < 128; ++i)
            mAscent = std::max(mAscent, -RecordValue(i, kMinY) * kUnit);
    }
    // The first glyph seeds the maximum instead of 0, so the descent can be negative when the
    // glyphs all end above the baseline.
    bool anyDescent = false;
    float descent = 0.0f;
    for (int i = 0; i < count && mCodePoints[std::size_t(i)] < 128; ++i)
    {
        if (mCodePoints[std::size_t(i)] == '_')
            continue; // the underscore hangs below the line box
        const float bottom = RecordValue(i, kMaxY) * kUnit;
        descent = anyDescent ? std::max(descent, bottom) : bottom;
        anyDescent = true;
    }
    mDescent = descent;

    const float boxTop = mAscent + GetLeading(true);
    const float boxBottom = mDescent + GetLeading(false);
    mScales.assign(std::size_t(count), 1.0f);
    for (int i = 0; i < count; ++i)
    {
        const float top = boxTop > 0.0f ? (-RecordValue(i, kMinY) * kUnit) / boxTop : 0.0f;
        const float bottom = boxBottom > 0.0f ? (RecordValue(i, kMaxY) * kUnit) / boxBottom : 0.0f;
        // The side that sticks out further decides: a glyph reaching 1.25 times boxTop is scaled
        // by 0.8, while one inside the box keeps 1.
        const float larger = std::max(top, bottom);
        if (larger > 1.0f)
            mScales[std::size_t(i)] = 1.0f / larger;
    }
}

bool TMvecFont::OutlineFits(std::uint32_t offset) const
{
    const std::size_t tableEnd = kHeaderSize + kRecordSize * std::size_t(mGlyphCount);
    if (offset < tableEnd || offset >= mSize)
        return false;
    return oxOutline::EndsWithin(mImage.get() + offset, mImage.get() + mSize);
}

// Neither argument is checked, so callers bound the index first. The 16-bit cast restores the
// sign: bytes 80 FF give -128, which is -1.0 after kUnit.
std::int16_t TMvecFont::RecordValue(int index, int offset) const
{
    const std::uint8_t* p = mImage.get() + kHeaderSize + kRecordSize * std::size_t(index) + std::size_t(offset);
    return std::int16_t(std::uint16_t(p[0] | p[1] << 8));
}

int TMvecFont::FindGlyphIndex(std::uint32_t codePoint) const
{
    int low = 0, high = mGlyphCount - 1;
    while (low <= high)
    {
        const int middle = low + (high - low) / 2;
        const std::uint32_t at = mCodePoints[std::size_t(middle)];
        if (at == codePoint)
            return middle;
        if (at < codePoint)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

// Null for an index out of range or an outline that Read marked as damaged, although such a glyph
// still answers for its metrics. The pointer is valid only while the font lives.
const std::uint8_t* TMvecFont::GetGlyphData(int index) const
{
    if (index < 0 || index >= mGlyphCount || !mOutlineValid[std::size_t(index)])
        return nullptr;
    return mImage.get() + Read32(mImage.get() + kHeaderSize + kRecordSize * std::size_t(index) + kOutlineOffset);
}

float TMvecFont::GetGlyphMinX(int index) const
{
    return index >= 0 && index < mGlyphCount ? RecordValue(index, kMinX) * kUnit : 0.0f;
}

float TMvecFont::GetGlyphMaxX(int index) const
{
    return index >= 0 && index < mGlyphCount ? RecordValue(index, kMaxX) * kUnit : 0.0f;
}

float TMvecFont::GetGlyphAdvance(int index) const
{
    return index >= 0 && index < mGlyphCount ? RecordValue(index, kAdvance) * kUnit : 0.0f;
}

float TMvecFont::GetGlyphScaleY(int index) const
{
    return index >= 0 && index < mGlyphCount ? mScales[std::size_t(index)] : 1.0f;
}

// The leading is sized to make up `share` of the finished line. If the two shares added up to 0.2,
// an ascent plus descent of 0.8 would get 0.2 in total, divided in proportion to the shares.
float TMvecFont::GetLeading(bool top) const
{
    const float share = gLSTop + kLeadingBottom;
    const float total = (mAscent + mDescent) * share / (1.0f - share);
    return total * (top ? gLSTop : kLeadingBottom) / share;
}

float TMvecFont::GetLinePercent()
{
    return 1.0f - gLSTop - kLeadingBottom;
}

} // namespace VT51
