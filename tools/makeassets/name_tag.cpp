/*
 * Draws a name as pixel letters on a rounded plate, looking each character up in a small bitmap
 * table. The plate's width comes from the same margin and advance that the drawing loop steps by,
 * so a change to these constants moves both together. Nothing is kept between calls; only the
 * canvas changes.
 */
#include "name_tag.h"

#include <cctype>

namespace makeassets {
namespace {

constexpr float kPixel = 2;
// Three columns and a blank one: 8 units from one letter to the next.
constexpr float kAdvance = 4 * kPixel;
constexpr float kMargin = 2;
const TRgba kPlate{20, 20, 30, 200};
const TRgba kLetter{255, 250, 225, 255};

// Five rows of three bits each, the top row first; bit 4 is the left column.
struct sGlyph
{
    // Letters are stored in lower case, because the lookup lowers its argument before comparing.
    char c;
    unsigned char rows[5];
};

constexpr sGlyph kGlyphs[] = {
    {'a', {2, 5, 7, 5, 5}}, {'b', {6, 5, 6, 5, 6}}, {'c', {3, 4, 4, 4, 3}}, {'d', {6, 5, 5, 5, 6}},
    {'e', {7, 4, 6, 4, 7}}, {'f', {7, 4, 6, 4, 4}}, {'g', {3, 4, 5, 5, 3}}, {'h', {5, 5, 7, 5, 5}},
    {'i', {7, 2, 2, 2, 7}}, {'j', {1, 1, 1, 5, 2}}, {'k', {5, 5, 6, 5, 5}}, {'l', {4, 4, 4, 4, 7}},
    {'m', {5, 7, 7, 5, 5}}, {'n', {6, 5, 5, 5, 5}}, {'o', {2, 5, 5, 5, 2}}, {'p', {6, 5, 6, 4, 4}},
    {'q', {2, 5, 5, 7, 3}}, {'r', {6, 5, 6, 5, 5}}, {'s', {3, 4, 2, 1, 6}}, {'t', {7, 2, 2, 2, 2}},
    {'u', {5, 5, 5, 5, 7}}, {'v', {5, 5, 5, 5, 2}}, {'w', {5, 5, 7, 7, 5}}, {'x', {5, 5, 2, 5, 5}},
    {'y', {5, 5, 2, 2, 2}}, {'z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'_', {0, 0, 0, 0, 7}}, {'/', {1, 1, 2, 4, 4}}, {'.', {0, 0, 0, 0, 2}},
};

const sGlyph* Glyph(char c)
{
    // Without the cast a negative char would be undefined behaviour in tolower.
    const char lower = char(std::tolower(static_cast<unsigned char>(c)));
    for (const sGlyph& glyph : kGlyphs)
        if (glyph.c == lower)
            return &glyph;
    return nullptr;
}

} // namespace

float NameTagWidth(const std::string& name)
{
    // The blank column after the last letter is taken off: "abc" gives 4 + 24 - 2 = 26.
    return 2 * kMargin + kAdvance * float(name.size()) - kPixel;
}

void NameTag(TCanvas& canvas, float x, float y, const std::string& name)
{
    canvas.RoundedBox(x, y, x + NameTagWidth(name), y + kNameTagHeight, 2, kPlate);
    float left = x + kMargin;
    for (const char c : name)
    {
        // A character without a glyph, such as a space, leaves a gap but still advances, so the
        // width stays right. A row of 6 (binary 110) lights the left and middle columns.
        if (const sGlyph* glyph = Glyph(c))
            for (int row = 0; row < 5; ++row)
                for (int column = 0; column < 3; ++column)
                    if (glyph->rows[row] & (4 >> column))
                    {
                        const float px = left + float(column) * kPixel, py = y + kMargin + float(row) * kPixel;
                        canvas.RoundedBox(px, py, px + kPixel, py + kPixel, 0, kLetter);
                    }
        left += kAdvance;
    }
}

} // namespace makeassets
