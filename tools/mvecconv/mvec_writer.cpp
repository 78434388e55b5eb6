/*
 * Turns the converter's glyphs into a font image and puts files on disk. BuildImage sorts the
 * glyphs, lays out a header and a table of fixed-size records, then appends the outlines and
 * stores each one's offset in its record. ImageAsCpp prints such an image as C++ source. Both
 * WriteFileAtomically overloads end in WriteBytes, which reports failure through its return value
 * and the error text.
 */
#include "mvec_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace mvecconv {
namespace {

constexpr std::size_t kHeaderSize = 12;
// Code point 4 bytes, box 8, advance 2, outline offset 4: 18 in all.
constexpr std::size_t kRecordSize = 18;

// Low byte first whatever the host's byte order. A negative coordinate arrives as its two's
// complement bits, so -2 is stored as FE FF.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v)
{
    out[at] = std::uint8_t(v & 0xFF);
    out[at + 1] = std::uint8_t(v >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = std::uint8_t(v >> (8 * i));
}

template <typename Bytes>
bool WriteBytes(const std::string& path, const Bytes& bytes, std::string* error)
{
    // The process id keeps two builds' temporaries apart, and staying beside the target keeps the
    // rename within one directory.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    {
        // The stream's block ends before the rename, so its buffer is flushed and the file closed
        // by then.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
        {
            *error = "cannot write \"" + temporary + "\"";
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (code)
    {
        *error = "cannot write \"" + path + "\": " + code.message();
        // The message is built first because this call overwrites code.
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> BuildImage(std::vector<TGlyph> glyphs)
{
    std::sort(glyphs.begin(), glyphs.end(), [](const TGlyph& a, const TGlyph& b) { return a.codePoint < b.codePoint; });
    // The count field has 16 bits; past 65535 glyphs the highest code points are dropped.
    const std::size_t count = std::min<std::size_t>(glyphs.size(), 0xFFFF);
    std::vector<std::uint8_t> image(kHeaderSize + kRecordSize * count, 0);
    image[0] = 'M';
    image[1] = 'V';
    image[2] = 'C';
    image[3] = '4';
    Put16(image, 4, std::uint16_t(count));
    for (std::size_t i = 0; i < count; ++i)
    {
        const TGlyph& g = glyphs[i];
        const std::size_t at = kHeaderSize + kRecordSize * i;
        Put32(image, at, g.codePoint);
        Put16(image, at + 4, std::uint16_t(g.minX));
        Put16(image, at + 6, std::uint16_t(g.maxX));
        Put16(image, at + 8, std::uint16_t(g.minY));
        Put16(image, at + 10, std::uint16_t(g.maxY));
        Put16(image, at + 12, std::uint16_t(g.advance));
        // The offset counts from the image's start and must be taken before the insert. With 95
        // glyphs the first outline lies at 12 + 18 * 95 = 1722.
        Put32(image, at + 14, std::uint32_t(image.size()));
        image.insert(image.end(), g.outline.begin(), g.outline.end());
    }
    return image;
}

std::string ImageAsCpp(const std::vector<std::uint8_t>& image, const std::string& symbol, const std::string& sourceName)
{
    std::string text;
    text += "// Generated at build time by mvecconv from " + std::filesystem::path(sourceName).filename().string() +
            "; not edited by hand.\n";
    text += "#include <cstddef>\n\nnamespace VT51 {\n\n";
    // A const at namespace scope is otherwise local to its source file; these extern declarations
    // let other files link to both names.
    text += "extern const unsigned char " + symbol + "[];\n";
    text += "extern const std::size_t " + symbol + "Size;\n\n";
    text += "alignas(4) const unsigned char " + symbol + "[] = {";
    char number[8];
    for (std::size_t i = 0; i < image.size(); ++i)
    {
        if (i % 20 == 0)
            text += "\n   ";
        std::snprintf(number, sizeof number, " %u,", unsigned(image[i]));
        text += number;
    }
    text += "\n};\n\nconst std::size_t " + symbol + "Size = sizeof(" + symbol + ");\n\n} // namespace VT51\n";
    return text;
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error)
{
    return WriteBytes(path, bytes, error);
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error)
{
    return WriteBytes(path, text, error);
}

} // namespace mvecconv
