/*
 * Prints text as small squares through TCanvas::RoundedBox. Caption lays the backing first, then
 * looks up a glyph for each character and paints its inked cells over it; CaptionWidth uses the
 * same cell spacing, so the backing fits the text.
 */
#include "caption.h"

#include <cctype>

namespace makeassets {
namespace {

// Five rows of three columns, '#' inked.
const char* Glyph(char c)
{
    // The cast matters because tolower is undefined for negative char values. Rows follow one
    // another in the string: 'i' reads "###", ".#.", ".#.", ".#.", "###". Characters without a
    // glyph, such as a space, are blank but still take a cell.
    switch (std::tolower(static_cast<unsigned char>(c)))
    {
    case 'a': return ".#.#.#####.##.#";
    case 'b': return "##.#.###.#.###.";
    case 'c': return ".###..#..#...##";
    case 'd': return "##.#.##.##.###.";
    case 'e': return "####..##.#..###";
    case 'f': return "####..##.#..#..";
    case 'g': return ".###..#.##.#.##";
    case 'h': return "#.##.#####.##.#";
    case 'i': return "###.#..#..#.###";
    case 'j': return "..#..#..##.#.#.";
    case 'k': return "#.##.###.#.##.#";
    case 'l': return "#..#..#..#..###";
    case 'm': return "#.########.##.#";
    case 'n': return "##.#.##.##.##.#";
    case 'o': return ".#.#.##.##.#.#.";
    case 'p': return "##.#.###.#..#..";
    case 'q': return ".#.#.##.###..##";
    case 'r': return "##.#.###.#.##.#";
    case 's': return ".###...#...###.";
    case 't': return "###.#..#..#..#.";
    case 'u': return "#.##.##.##.####";
    case 'v': return "#.##.##.##.#.#.";
    case 'w': return "#.##.########.#";
    case 'x': return "#.##.#.#.#.##.#";
    case 'y': return "#.##.#.#..#..#.";
    case 'z': return "###..#.#.#..###";
    case '0': return "####.##.##.####";
    case '1': return ".#.##..#..#.###";
    case '2': return "##...#.#.#..###";
    case '3': return "##...#.#...###.";
    case '4': return "#.##.####..#..#";
    case '5': return "####..##...###.";
    case '6': return ".###..####.####";
    case '7': return "###..#.#..#..#.";
    case '8': return "####.#####.####";
    case '9': return "####.####..###.";
    case '_': return "............###";
    case '.': return ".............#.";
    default: return "...............";
    }
}

// The product of these must match the length of the glyph strings, which Caption indexes without a
// length check.
constexpr int kColumns = 3;
constexpr int kRows = 5;

} // namespace

float CaptionWidth(const std::string& text, float pixel)
{
    // A character advances four font pixels and the last one drops its gap: three characters at
    // size 2 take (3 * 4 - 1) * 2 = 22. Without the empty case the width would be -1 font pixel.
    return text.empty() ? 0.0f : (float(text.size()) * (kColumns + 1) - 1) * pixel;
}

void Caption(TCanvas& canvas, float x, float y, const std::string& text, float pixel, TRgba ink, TRgba backing)
{
    // The margin is one font pixel on all sides, so empty text still leaves a backing two wide and
    // seven high.
    canvas.RoundedBox(x - pixel, y - pixel, x + CaptionWidth(text, pixel) + pixel, y + (kRows + 1) * pixel, 0.0f,
                      backing);
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char* glyph = Glyph(text[i]);
        const float left = x + float(i) * (kColumns + 1) * pixel;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                if (glyph[row * kColumns + column] == '#')
                    canvas.RoundedBox(left + column * pixel, y + row * pixel, left + (column + 1) * pixel,
                                      y + (row + 1) * pixel, 0.0f, ink);
    }
}

} // namespace makeassets
