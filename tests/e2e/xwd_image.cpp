/*
 * Turns an X window dump into packed RGB pixels and runs the external xwd program to obtain one.
 * GrabWindow hands the file that command wrote to ReadXwd, which checks the header and the length
 * before it touches a pixel, and SaveGrab expands the result to RGBA for a PNG. The caller's image
 * is written only after the checks pass, so a rejected dump leaves it as it was.
 */
#include "xwd_image.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/gl_test_context.h"

namespace VT51::Testing {

namespace {

// The header's fields, each a 32-bit big-endian number, in file order.
enum EHeaderField
{
    kHeaderSize,
    kFileVersion,
    kPixmapFormat,
    kPixmapDepth,
    kPixmapWidth,
    kPixmapHeight,
    kXOffset,
    kByteOrder,
    kBitmapUnit,
    kBitmapBitOrder,
    kBitmapPad,
    kBitsPerPixel,
    kBytesPerLine,
    kVisualClass,
    kRedMask,
    kGreenMask,
    kBlueMask,
    kBitsPerRgb,
    kColormapEntries,
    kColorCount,
    // Twenty fields are named, but the count covers the whole 25-field header, so a file under 100
    // bytes is refused before any field is read.
    kFieldCount = 25
};

constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kTrueColor = 4;
constexpr size_t kColorEntryBytes = 12;

uint32_t BigEndian(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The 8-bit channel the mask selects.
uint32_t Channel(uint32_t pixel, uint32_t mask)
{
    // A zero mask has no set bit, so the search for the lowest one below would never find its end.
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    // The largest value the mask can hold, which scales narrow channels to 0..255: 0xF800 gives
    // shift 11 and max 31, so 31 becomes 255 and 15 becomes 123.
    const uint32_t max = mask >> shift;
    return ((pixel & mask) >> shift) * 255 / max;
}

} // namespace

bool ReadXwd(const std::string& path, TXwdImage& image)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < kFieldCount * 4)
        return false;
    uint32_t header[kFieldCount];
    for (int i = 0; i < kFieldCount; ++i)
        header[i] = BigEndian(&bytes[size_t(i) * 4]);
    const uint32_t bitsPerPixel = header[kBitsPerPixel];
    if (header[kFileVersion] != 7 || header[kPixmapFormat] != kZPixmap || header[kVisualClass] != kTrueColor ||
        (bitsPerPixel != 24 && bitsPerPixel != 32))
        return false;
    const size_t width = header[kPixmapWidth], height = header[kPixmapHeight], stride = header[kBytesPerLine];
    const size_t pixelsAt = size_t(header[kHeaderSize]) + size_t(header[kColorCount]) * kColorEntryBytes;
    // Rows may be padded, so the stride only has a lower bound: 3 pixels of 24 bits need 9 bytes,
    // and 12 is accepted. The length check keeps the pixel loop's indexing inside the buffer.
    if (width == 0 || height == 0 || stride < width * bitsPerPixel / 8 || bytes.size() < pixelsAt + stride * height)
        return false;

    const bool mostSignificantFirst = header[kByteOrder] != 0;
    const size_t pixelBytes = bitsPerPixel / 8;
    image.width = int(width);
    image.height = int(height);
    image.rgb.assign(width * height, 0);
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x)
        {
            const uint8_t* p = &bytes[pixelsAt + y * stride + x * pixelBytes];
            uint32_t pixel = 0;
            // With four bytes, the first is shifted by 24 when the most significant comes first,
            // and by 0 otherwise.
            for (size_t i = 0; i < pixelBytes; ++i)
                pixel |= uint32_t(p[i]) << (8 * (mostSignificantFirst ? pixelBytes - 1 - i : i));
            image.rgb[y * width + x] = Channel(pixel, header[kRedMask]) << 16 |
                                       Channel(pixel, header[kGreenMask]) << 8 | Channel(pixel, header[kBlueMask]);
        }
    return true;
}

bool GrabWindow(const std::string& display, const std::string& title, const std::string& path, TXwdImage& image)
{
    const std::string command =
        "xwd -display " + display + " -name '" + title + "' -silent -out '" + path + "' 2>/dev/null";
    // A failed command ends the test here, so a file left at the path by an earlier grab is not
    // read as the new one.
    return std::system(command.c_str()) == 0 && ReadXwd(path, image);
}

void SaveGrab(const TXwdImage& image, const std::string& name)
{
    std::vector<uint8_t> rgba;
    rgba.reserve(image.rgb.size() * 4);
    for (uint32_t rgb : image.rgb)
        for (uint32_t value : {rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff, 0xffu})
            rgba.push_back(uint8_t(value));
    test::SavePng(test::TestOutputDir() + "/" + name, rgba, image.width, image.height);
}

} // namespace VT51::Testing
