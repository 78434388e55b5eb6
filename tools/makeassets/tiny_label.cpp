/*
 * Prints short text on a canvas from a built-in table of dot patterns. Drawing lays the backing
 * strip first, then looks up each character and paints its set bits as squares. The strip and the
 * centring share one width calculation, which must match the four-cell step between characters.
 */
#include "tiny_label.h"

#include <cstdint>

namespace makeassets {
namespace {

// Five rows of three bits each (bit 2 is the left column), top row first.
struct TGlyph
{
    char c;
    uint8_t rows[5];
};

constexpr TGlyph kGlyphs[] = {
    {'a', {2, 5, 7, 5, 5}}, {'b', {6, 5, 6, 5, 6}}, {'c', {3, 4, 4, 4, 3}}, {'d', {6, 5, 5, 5, 6}},
    {'e', {7, 4, 6, 4, 7}}, {'f', {7, 4, 6, 4, 4}}, {'g', {3, 4, 5, 5, 3}}, {'h', {5, 5, 7, 5, 5}},
    {'i', {7, 2, 2, 2, 7}}, {'j', {1, 1, 1, 5, 2}}, {'k', {5, 5, 6, 5, 5}}, {'l', {4, 4, 4, 4, 7}},
    {'m', {5, 7, 7, 5, 5}}, {'n', {6, 5, 5, 5, 5}}, {'o', {2, 5, 5, 5, 2}}, {'p', {6, 5, 6, 4, 4}},
    {'q', {2, 5, 5, 6, 3}}, {'r', {6, 5, 6, 5, 5}}, {'s', {3, 4, 2, 1, 6}}, {'t', {7, 2, 2, 2, 2}},
    {'u', {5, 5, 5, 5, 7}}, {'v', {5, 5, 5, 5, 2}}, {'w', {5, 5, 7, 7, 5}}, {'x', {5, 5, 2, 5, 5}},
    {'y', {5, 5, 2, 2, 2}}, {'z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'_', {0, 0, 0, 0, 7}}, {'-', {0, 0, 7, 0, 0}},
};

// Linear search by exact character, so an upper-case letter finds nothing and gives null.
const TGlyph* Find(char c)
{
    for (const TGlyph& glyph : kGlyphs)
        if (glyph.c == c) return &glyph;
    return nullptr;
}

} // namespace

float TinyLabelWidth(const std::string& text, float cell)
{
    // The last character has no gap after it, hence the minus one: three characters at cell 2 give
    // (12 - 1) * 2 = 22.
    return text.empty() ? 0.0f : (float(text.size()) * 4.0f - 1.0f) * cell;
}

void TinyLabel(TCanvas& canvas, float x, float y, const std::string& text, float cell, TRgba colour)
{
    // Without this, the one-cell margins would still paint an empty box.
    if (text.empty()) return;
    canvas.RoundedBox(x - cell, y - cell, x + TinyLabelWidth(text, cell) + cell, y + 6.0f * cell, cell * 0.5f,
                      {20, 20, 30, 170});
    for (size_t i = 0; i < text.size(); ++i)
    {
        const TGlyph* glyph = Find(text[i]);
        // The position comes from the index, so a skipped character still takes its four cells.
        if (!glyph) continue;
        const float left = x + float(i) * 4.0f * cell;
        // Row value 6 (binary 110) passes the mask for columns 0 and 1 and leaves column 2 empty.
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (glyph->rows[row] & (4 >> column))
                {
                    const float px = left + float(column) * cell;
                    const float py = y + float(row) * cell;
                    canvas.PaintWithin(px, py, px + cell, py + cell,
                                       [=](float sx, float sy) { return sx >= px && sx < px + cell && sy >= py && sy < py + cell; },
                                       colour);
                }
    }
}

void TinyLabelCentred(TCanvas& canvas, float cx, float y, const std::string& text, float cell, TRgba colour)
{
    // The strip's margins are equal on both sides, so it is centred too.
    TinyLabel(canvas, cx - TinyLabelWidth(text, cell) * 0.5f, y, text, cell, colour);
}

} // namespace makeassets
