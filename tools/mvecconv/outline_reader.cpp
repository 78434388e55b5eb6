/*
 * Reads the wanted characters of a font through FreeType and turns each outline into the image's
 * command bytes. ParseCodePointList makes the sorted list of code points, and ReadGlyphs looks
 * each one up, scales its metrics and has FreeType walk its outline. The walk calls back into a
 * TOutlineBuilder made for that glyph, whose Finish hands over the bytes. Coordinates stay in the
 * font's own units until ToUnits scales and rounds them.
 */
#include "outline_reader.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mvecconv {
namespace {

// Outline command bytes of the "MVC4" format.
enum : std::uint8_t
{
    kLeftColor = 2,
    kRightColor = 3,
    kMoveTo = 4,
    kLineTo = 5,
    kQuadTo = 6,
    kEnd = 8,
};

// Rounds to the nearest step and clamps, so an oversized coordinate sticks at the 16-bit limit
// instead of wrapping round to the other side.
std::int16_t ToUnits(double fontUnits, double factor)
{
    const double v = std::lround(fontUnits * factor);
    return std::int16_t(std::clamp(v, -32768.0, 32767.0));
}

// A point in the image's steps, already rounded. Equality is therefore exact, and two font points
// that round to the same step count as one.
struct TPoint
{
    std::int16_t x = 0, y = 0;
    bool operator==(const TPoint&) const = default;
};

// Collects one glyph's commands while FreeType walks its outline.
class TOutlineBuilder
{
public:
    explicit TOutlineBuilder(double factor) : mFactor(factor)
    {
        // The glyph fills with its first colour: every edge carries colour 1 on its left.
        mBytes = {kLeftColor, 1};
    }

    // Moves the bytes out, so call it once, after the walk. A glyph without contours, such as a
    // space, still gets the colour command and the end mark: 2, 1, 8.
    std::vector<std::uint8_t> Finish()
    {
        CloseContour();
        mBytes.push_back(kEnd);
        return std::move(mBytes);
    }

    // FreeType takes plain function pointers, so the callbacks are static and get the builder
    // through user. Returning 0 lets the walk go on.
    static int MoveTo(const FT_Vector* to, void* user)
    {
        auto* self = static_cast<TOutlineBuilder*>(user);
        // The previous contour must be closed while mPen and mStart still describe it.
        self->CloseContour();
        self->mPen = self->mStart = self->Convert(to);
        self->mOpen = true;
        self->Command(kMoveTo, {self->mPen});
        return 0;
    }

    static int LineTo(const FT_Vector* to, void* user)
    {
        auto* self = static_cast<TOutlineBuilder*>(user);
        self->mPen = self->Convert(to);
        self->Command(kLineTo, {self->mPen});
        return 0;
    }

    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        auto* self = static_cast<TOutlineBuilder*>(user);
        // The control point is converted before the end point because Convert also records its
        // argument as the last position, which has to end up at the curve's end.
        const TPoint through = self->Convert(control);
        self->mPen = self->Convert(to);
        self->Command(kQuadTo, {through, self->mPen});
        return 0;
    }

    // Cubic curves (outline fonts other than TrueType) become two quadratic halves, each with
    // the control point that matches the half's end tangents on average.
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
    {
        auto* self = static_cast<TOutlineBuilder*>(user);
        // FreeType doesn't pass the curve's start, so it comes from the last position, kept
        // unrounded to keep rounding errors out of the split.
        const double p0x = self->mLastX, p0y = self->mLastY;
        const double ax = double(c1->x), ay = double(c1->y), bx = double(c2->x), by = double(c2->y);
        const double p3x = double(to->x), p3y = double(to->y);
        // de Casteljau split at t = 1/2.
        const double abx = (ax + bx) / 2, aby = (ay + by) / 2;
        const double l1x = (p0x + ax) / 2, l1y = (p0y + ay) / 2;
        const double r2x = (bx + p3x) / 2, r2y = (by + p3y) / 2;
        const double l2x = (l1x + abx) / 2, l2y = (l1y + aby) / 2;
        const double r1x = (abx + r2x) / 2, r1y = (aby + r2y) / 2;
        const double mx = (l2x + r1x) / 2, my = (l2y + r1y) / 2;
        // A half with ends p, s and controls c, d gets the control (3(c + d) - p - s) / 4. On one
        // axis, the cubic 0, 0, 8, 8 splits at 4; the first half 0, 0, 2, 4 gives (3 * 2 - 0 - 4)
        // / 4 = 0.5, and the second gives 7.5.
        const double q1x = (3 * (l1x + l2x) - p0x - mx) / 4, q1y = (3 * (l1y + l2y) - p0y - my) / 4;
        const double q2x = (3 * (r1x + r2x) - mx - p3x) / 4, q2y = (3 * (r1y + r2y) - my - p3y) / 4;
        // Rounded once and shared, so the first half ends exactly where the second begins.
        const TPoint mid = self->Convert(mx, my);
        self->Command(kQuadTo, {self->Convert(q1x, q1y), mid});
        self->mPen = self->Convert(p3x, p3y);
        self->Command(kQuadTo, {self->Convert(q2x, q2y), self->mPen});
        // The Convert overload for doubles records nothing, so the end point is stored by hand for
        // a cubic that may follow.
        self->mLastX = p3x;
        self->mLastY = p3y;
        return 0;
    }

private:
    TPoint Convert(const FT_Vector* v)
    {
        mLastX = double(v->x);
        mLastY = double(v->y);
        return Convert(mLastX, mLastY);
    }
    // Font y grows upward; the image's grows downward.
    TPoint Convert(double x, double y) const { return {ToUnits(x, mFactor), ToUnits(-y, mFactor)}; }

    // Appends the command byte, then x and y of each point, low byte first: 5 bytes for a move or
    // line, 9 for a quadratic.
    void Command(std::uint8_t command, std::initializer_list<TPoint> points)
    {
        mBytes.push_back(command);
        for (const TPoint& p : points)
        {
            for (std::int16_t v : {p.x, p.y})
            {
                mBytes.push_back(std::uint8_t(std::uint16_t(v) & 0xFF));
                mBytes.push_back(std::uint8_t(std::uint16_t(v) >> 8));
            }
        }
    }

    // The fill rule counts edge crossings, so every contour must end where it began.
    void CloseContour()
    {
        if (mOpen && !(mPen == mStart))
            Command(kLineTo, {mStart});
        // Cleared so that a contour is closed only once; the next MoveTo sets it again.
        mOpen = false;
    }

    double mFactor;
    std::vector<std::uint8_t> mBytes;
    // Rounded pen position and contour start, compared when the contour closes.
    TPoint mPen, mStart;
    // Latest end point in unscaled font units with y upward, unlike mPen.
    double mLastX = 0, mLastY = 0;
    bool mOpen = false;
};

bool ParseNumber(const std::string& text, std::uint32_t* value)
{
    // For empty text strtoul would return 0 with nothing left over, and the item would pass as
    // code point 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    // Base 0 accepts 0x20AC as hexadecimal and also reads a leading 0 as octal, so "032" is 26.
    const unsigned long v = std::strtoul(text.c_str(), &end, 0);
    if (*end != 0 || v > 0x10FFFF)
        return false;
    *value = std::uint32_t(v);
    return true;
}

} // namespace

// Returns false at the first bad item, leaving the items read so far in the list.
bool ParseCodePointList(const std::string& text, std::vector<std::uint32_t>* codePoints)
{
    codePoints->clear();
    std::size_t begin = 0;
    // The test is <= so that an empty list or a trailing comma still yields an empty item, which
    // ParseNumber rejects. For "65,66" begin goes 0, 3, 6 and stops past size 5.
    while (begin <= text.size())
    {
        std::size_t end = text.find(',', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(begin, end - begin);
        const std::size_t dash = item.find('-');
        std::uint32_t first = 0, last = 0;
        if (dash == std::string::npos)
        {
            if (!ParseNumber(item, &first))
                return false;
            last = first;
        }
        else if (!ParseNumber(item.substr(0, dash), &first) || !ParseNumber(item.substr(dash + 1), &last) ||
                 last < first)
        {
            return false;
        }
        // ParseNumber caps last at 0x10FFFF, so c can't wrap round and loop forever.
        for (std::uint32_t c = first; c <= last; ++c)
            codePoints->push_back(c);
        begin = end + 1;
    }
    // Overlapping items collapse: "65-67,66" leaves 65, 66, 67.
    std::sort(codePoints->begin(), codePoints->end());
    codePoints->erase(std::unique(codePoints->begin(), codePoints->end()), codePoints->end());
    return !codePoints->empty();
}

bool ReadGlyphs(const std::string& fontPath, const std::vector<std::uint32_t>& codePoints, double em,
                std::vector<TGlyph>* glyphs, std::string* error)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        *error = "cannot start FreeType";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0)
    {
        *error = "cannot read the font \"" + fontPath + "\"";
        FT_Done_FreeType(library);
        return false;
    }
    // Steps per font unit: at em 16 a font with 2048 units per em gets 1.0, one with 1000 gets
    // 2.048. The fallback of 1000 avoids dividing by zero when the face states no em size.
    const double factor = em * 128.0 / double(face->units_per_EM ? face->units_per_EM : 1000);

    // Zeroed so that FreeType's shift and delta fields leave the coordinates unchanged.
    FT_Outline_Funcs funcs{};
    funcs.move_to = &TOutlineBuilder::MoveTo;
    funcs.line_to = &TOutlineBuilder::LineTo;
    funcs.conic_to = &TOutlineBuilder::ConicTo;
    funcs.cubic_to = &TOutlineBuilder::CubicTo;

    bool ok = true;
    glyphs->clear();
    for (std::uint32_t codePoint : codePoints)
    {
        // Index 0 is the font's missing-glyph shape, so an unmapped character is left out instead
        // of drawn as that.
        const FT_UInt index = FT_Get_Char_Index(face, codePoint);
        if (index == 0)
            continue;
        // Without scaling, the outline and advance come in the font's own units, as factor
        // expects.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        {
            std::fprintf(stderr, "mvecconv: warning: U+%04X has no outline; skipped\n", unsigned(codePoint));
            continue;
        }
        TGlyph glyph;
        glyph.codePoint = codePoint;
        glyph.advance = ToUnits(double(face->glyph->metrics.horiAdvance), factor);
        // Belongs to the face's glyph slot and holds this glyph only until the next FT_Load_Glyph.
        FT_Outline* outline = &face->glyph->outline;
        TOutlineBuilder builder(factor);
        if (outline->n_points > 0)
        {
            FT_BBox box;
            // Measures the curves themselves, so control points lying outside the shape don't
            // widen the box.
            FT_Outline_Get_BBox(outline, &box);
            glyph.minX = ToUnits(double(box.xMin), factor);
            glyph.maxX = ToUnits(double(box.xMax), factor);
            // Flipping y swaps the extremes: with factor 1, a box from -200 to 700 becomes minY
            // -700 and maxY 200.
            glyph.minY = ToUnits(-double(box.yMax), factor);
            glyph.maxY = ToUnits(-double(box.yMin), factor);
            if (FT_Outline_Decompose(outline, &funcs, &builder) != 0)
            {
                *error = "cannot walk the outline of U+" + std::to_string(codePoint);
                ok = false;
                // Leaves only the loop, so the face and library are still released below.
                break;
            }
        }
        glyph.outline = builder.Finish();
        glyphs->push_back(std::move(glyph));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (ok && glyphs->empty())
    {
        *error = "the font has none of the listed characters";
        ok = false;
    }
    return ok;
}

// Scans the whole list, so the glyphs may be in any order.
bool HasGlyph(const std::vector<TGlyph>& glyphs, std::uint32_t codePoint)
{
    return std::any_of(glyphs.begin(), glyphs.end(), [&](const TGlyph& g) { return g.codePoint == codePoint; });
}

} // namespace mvecconv
