/*
 * Turns the bytes of a PVR file into a checked TPvrImage and its levels into 32-bit pixels.
 * ParsePvrImage comes first: it validates the header, the optional trailer and the mip chain, and
 * fills the level table with offsets into the file's own bytes. MergePvrAlphaMask may then rewrite
 * alpha bits in those bytes, so it has to run before ConvertPvrLevel for the mask to show. The
 * later functions do not check types, sizes or offsets against the file again; they rely on what
 * the parser let through.
 */
#include "core/pvr/pvr_image.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/image/image_limits.h"
#include "core/pvr/pvrtc_decode.h"
#include "ox/imagefile.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {
namespace {

// Four bytes without a terminator, so sizeof is the length to compare; the trailer tag below is a
// string literal, and its comparison takes one off for the terminating zero.
constexpr uint8_t kMagic[4] = {'P', 'V', 'R', '!'};
constexpr char kTrailerTag[] = "VT_PVR_SIZE";
constexpr size_t kTrailerTagOffset = 4;

// Built byte by byte as little-endian, so neither the host's byte order nor the alignment of the
// pointer matters.
uint32_t ReadU32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

uint16_t ReadU16(const uint8_t* bytes)
{
    return uint16_t(bytes[0] | bytes[1] << 8);
}

// Counts the halvings of the longer side down to 1, plus the full size: 256 x 64 gives 9 levels, 1
// x 1 gives 1.
uint32_t MipLevelsOf(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    for (uint32_t side = std::max(width, height); side > 1; side >>= 1)
        ++levels;
    return levels;
}

// The gate for the defaults further down: BytesPerPixel and the switches in PvrLevelBytes and
// ConvertPvrLevel treat whatever they do not name as an uncompressed type. A new pixel type needs
// a case in those places as well as here.
bool IsKnownPixelType(uint8_t type)
{
    switch (type)
    {
    case kPvrRGBA4444:
    case kPvrRGBA5551:
    case kPvrRGBA8888:
    case kPvrRGB565:
    case kPvrPVRTC2:
    case kPvrPVRTC4: return true;
    default: return false;
    }
}

// Only for uncompressed types: a PVRTC type would answer 2 here, which is why PvrLevelBytes
// handles those by blocks.
uint32_t BytesPerPixel(uint8_t type)
{
    return type == kPvrRGBA8888 ? 4 : 2;
}

// A channel of `bits` bits widened to 8 by repeating its top bits.
uint8_t Widen(uint32_t value, int bits)
{
    // The value moves to the top of the byte and its copy fills the gap: 4 bits 0xA become 0xAA, 5
    // bits 0x10 become 0x84. Full scale thus gives exactly 0xFF and zero stays 0, which a plain
    // shift would not do for full scale.
    uint32_t wide = value << (8 - bits);
    for (int filled = bits; filled < 8; filled += bits)
        wide |= wide >> bits;
    return uint8_t(wide);
}

} // namespace

bool TPvrImage::HasAlpha() const
{
    switch (pixelType)
    {
    case kPvrRGBA4444:
    case kPvrRGBA5551:
    case kPvrRGBA8888: return true;
    case kPvrPVRTC2:
    case kPvrPVRTC4: return alphaBitsPresent;
    default: return false;
    }
}

uint64_t PvrLevelBytes(uint8_t pixelType, uint32_t width, uint32_t height)
{
    switch (pixelType)
    {
    // A block is 8 bytes and covers 4 x 4 pixels here, 8 x 4 in the case below. A 256 x 256 level
    // takes 64 * 64 * 8 = 32768 bytes; a 4 x 4 level would be one block but takes the minimum of
    // four, 32 bytes.
    case kPvrPVRTC4: return uint64_t(std::max(width / 4, 2u)) * std::max(height / 4, 2u) * 8;
    case kPvrPVRTC2: return uint64_t(std::max(width / 8, 2u)) * std::max(height / 4, 2u) * 8;
    default: return uint64_t(width) * height * BytesPerPixel(pixelType);
    }
}

bool ParsePvrImage(std::vector<uint8_t> fileBytes, const str& fileName, TPvrImage* image)
{
    const size_t fileSize = fileBytes.size();
    const uint8_t* bytes = fileBytes.data();
    if (fileSize < kPvrHeaderBytes)
    {
        oxWriteDbg(
            str::getFormatted("PVR texture %s holds %u bytes, less than a header", fileName, unsigned(fileSize)));
        return false;
    }
    if (std::memcmp(bytes + 44, kMagic, sizeof kMagic) != 0)
    {
        oxWriteDbg(str::getFormatted("PVR texture %s does not carry the PVR! tag", fileName));
        return false;
    }
    // Filled in apart from *image, so a file refused at any later check leaves the caller's image
    // as it was.
    TPvrImage parsed;
    // Height comes before width in the header, while the trailer has width first.
    parsed.textureHeight = ReadU32(bytes + 4);
    parsed.textureWidth = ReadU32(bytes + 8);
    parsed.pixelType = bytes[16];
    parsed.dataSize = ReadU32(bytes + 20);
    parsed.alphaBitsPresent = ReadU32(bytes + 40) != 0;
    if (!IsKnownPixelType(parsed.pixelType))
    {
        oxWriteDbg(
            str::getFormatted("PVR texture %s has pixel type %d, which is not drawn", fileName, int(parsed.pixelType)));
        return false;
    }
    if (parsed.dataSize == 0)
    {
        oxWriteDbg(str::getFormatted("PVR texture %s has no pixel data", fileName));
        return false;
    }
    if (parsed.textureWidth == 0 || parsed.textureHeight == 0)
    {
        oxWriteDbg(str::getFormatted("PVR texture %s has a size of %ux%u", fileName, parsed.textureWidth,
                                     parsed.textureHeight));
        return false;
    }
    if (!ImageSizeAllowed("PVR", fileName, parsed.textureWidth, parsed.textureHeight, kMaxImageSide))
        return false;
    // PVRTC blocks are stored with the bits of their x and y interleaved, an order that needs
    // power-of-two sides. Halving keeps them so on the smaller levels.
    if (parsed.IsPvrtc() && (!std::has_single_bit(parsed.textureWidth) || !std::has_single_bit(parsed.textureHeight)))
    {
        oxWriteDbg(str::getFormatted("PVR texture %s: PVRTC size %ux%u is not a power of two", fileName,
                                     parsed.textureWidth, parsed.textureHeight));
        return false;
    }

    // The length test comes first so that the subtraction in the second one cannot go below the
    // header.
    parsed.hasTrailer =
        fileSize >= kPvrHeaderBytes + kPvrTrailerBytes &&
        std::memcmp(bytes + fileSize - kPvrTrailerBytes + kTrailerTagOffset, kTrailerTag, sizeof kTrailerTag - 1) == 0;
    parsed.imageWidth = parsed.textureWidth;
    parsed.imageHeight = parsed.textureHeight;
    if (parsed.hasTrailer)
    {
        const uint8_t* trailer = bytes + fileSize - kPvrTrailerBytes;
        // The trailer only narrows the image size; levels and data sizes below still follow the
        // texture size.
        parsed.imageWidth = ReadU16(trailer);
        parsed.imageHeight = ReadU16(trailer + 2);
        if (parsed.imageWidth == 0 || parsed.imageHeight == 0 || parsed.imageWidth > parsed.textureWidth ||
            parsed.imageHeight > parsed.textureHeight)
        {
            oxWriteDbg(str::getFormatted("PVR texture %s: trailer size %ux%u does not fit the texture of %ux%u",
                                         fileName, parsed.imageWidth, parsed.imageHeight, parsed.textureWidth,
                                         parsed.textureHeight));
            return false;
        }
    }

    // Cannot wrap around: the header's size was checked at the top, and the trailer's when
    // hasTrailer was set. Data shorter than this is accepted and the surplus bytes are ignored.
    const size_t available = fileSize - kPvrHeaderBytes - (parsed.hasTrailer ? kPvrTrailerBytes : 0);
    if (parsed.dataSize > available)
    {
        oxWriteDbg(str::getFormatted("PVR texture %s: header gives %u bytes of pixel data, the file holds %u", fileName,
                                     parsed.dataSize, unsigned(available)));
        return false;
    }

    // The levels follow one another from the largest down until the data ends; each must lie
    // wholly inside the data, and there are no more of them than the texture has.
    const uint32_t maxLevels = MipLevelsOf(parsed.textureWidth, parsed.textureHeight);
    // An RGBA8888 texture of 4 x 4 has levels of 64, 16 and 4 bytes. A dataSize of 64 gives one
    // level and 84 gives all three; 70 fails because level 1 needs 16 bytes and has 6, and 88
    // fails as data beyond the last level.
    uint32_t width = parsed.textureWidth, height = parsed.textureHeight;
    for (uint64_t offset = 0; offset < parsed.dataSize;)
    {
        const uint64_t size = PvrLevelBytes(parsed.pixelType, width, height);
        const int level = int(parsed.levels.size());
        if (parsed.levels.size() == maxLevels)
        {
            oxWriteDbg(str::getFormatted("PVR texture %s: %u bytes of pixel data beyond its %u mip levels", fileName,
                                         unsigned(parsed.dataSize - offset), maxLevels));
            return false;
        }
        if (offset + size > parsed.dataSize)
        {
            oxWriteDbg(str::getFormatted("PVR texture %s: mip level %d needs %u bytes, only %u are left", fileName,
                                         level, unsigned(std::min<uint64_t>(size, UINT32_MAX)),
                                         unsigned(parsed.dataSize - offset)));
            return false;
        }
        parsed.levels.push_back({width, height, size_t(offset), size_t(size)});
        offset += size;
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
    }
    // Moved last, since bytes points into this vector and is read until here. The level offsets
    // count from the pixel data, so they hold wherever the image is moved.
    parsed.file = std::move(fileBytes);
    *image = std::move(parsed);
    return true;
}

bool MergePvrAlphaMask(TPvrImage* colour, const TPvrImage& mask)
{
    const uint8_t type = colour->pixelType;
    if (type != kPvrRGBA4444 && type != kPvrRGBA5551 && type != kPvrRGBA8888)
        return false;
    // A range test that relies on the four uncompressed types having consecutive values, 16 to 19.
    if (mask.pixelType < kPvrRGBA4444 || mask.pixelType > kPvrRGB565)
        return false;
    if (mask.textureWidth != colour->textureWidth || mask.textureHeight != colour->textureHeight)
        return false;

    const uint32_t colourStep = BytesPerPixel(type), maskStep = BytesPerPixel(mask.pixelType);
    uint8_t* pixel = colour->PixelData();
    uint8_t* const pixelEnd = pixel + colour->dataSize;
    const uint8_t* maskPixel = mask.PixelData();
    const uint8_t* const maskEnd = maskPixel + mask.dataSize;
    // Runs through the whole mip chain, not just the largest level. The steps may differ, yet
    // pixels stay paired, because equal texture sizes give both chains the same pixel count at
    // each level. Where the mask's data ends first, the remaining pixels keep their own alpha.
    for (; pixel + colourStep <= pixelEnd && maskPixel + maskStep <= maskEnd;
         pixel += colourStep, maskPixel += maskStep)
    {
        // The mask's red field at its full value means opaque; anything less, transparent.
        bool opaque = false;
        if (mask.pixelType == kPvrRGBA8888)
            opaque = maskPixel[0] == 0xFF;
        else if (mask.pixelType == kPvrRGBA4444)
            opaque = (ReadU16(maskPixel) >> 12) == 0xF;
        else
            opaque = (ReadU16(maskPixel) >> 11) == 0x1F;

        if (type == kPvrRGBA8888)
        {
            pixel[3] = opaque ? 0xFF : 0;
        }
        else
        {
            // Alpha sits in the lowest bits of both 16-bit types, so colour is untouched: RGBA4444
            // 0x1234 becomes 0x123F when opaque and 0x1230 when not.
            const uint16_t alphaBits = type == kPvrRGBA4444 ? 0x000F : 0x0001;
            const uint16_t value = uint16_t(opaque ? ReadU16(pixel) | alphaBits : ReadU16(pixel) & ~alphaBits);
            pixel[0] = uint8_t(value);
            pixel[1] = uint8_t(value >> 8);
        }
    }
    return true;
}

// The level must be an index into image.levels, and pixels must have room for that level's width
// times height; neither is checked.
void ConvertPvrLevel(const TPvrImage& image, size_t level, TColor32* pixels)
{
    const TPvrLevel& layout = image.levels[level];
    const uint8_t* data = image.LevelData(level);
    const size_t count = size_t(layout.width) * layout.height;
    switch (image.pixelType)
    {
    case kPvrPVRTC2:
    case kPvrPVRTC4:
        DecodePvrtc(data, layout.width, layout.height, image.pixelType == kPvrPVRTC2, pixels);
        // PVRTC blocks can decode to translucent colours whatever the header says, so alpha is
        // overwritten to agree with HasAlpha.
        if (!image.alphaBitsPresent)
            for (size_t i = 0; i < count; ++i)
                pixels[i].SetAlpha(0xFF);
        return;
    case kPvrRGBA8888:
        for (size_t i = 0; i < count; ++i, data += 4)
            pixels[i] = TColor32(data[0], data[1], data[2], data[3]);
        return;
    default: break;
    }
    // What is left is 16 bits a pixel, red in the top bits. The top field needs no mask as v has
    // no higher bits. RGB565 0xFFE0 splits into 31, 63 and 0 and comes out as 255, 255, 0.
    for (size_t i = 0; i < count; ++i, data += 2)
    {
        const uint32_t v = ReadU16(data);
        switch (image.pixelType)
        {
        case kPvrRGBA4444:
            pixels[i] =
                TColor32(Widen(v >> 12, 4), Widen((v >> 8) & 0xF, 4), Widen((v >> 4) & 0xF, 4), Widen(v & 0xF, 4));
            break;
        case kPvrRGBA5551:
            pixels[i] =
                TColor32(Widen(v >> 11, 5), Widen((v >> 6) & 0x1F, 5), Widen((v >> 1) & 0x1F, 5), (v & 1) ? 0xFF : 0);
            break;
        default: // kPvrRGB565
            pixels[i] = TColor32(Widen(v >> 11, 5), Widen((v >> 5) & 0x3F, 6), Widen(v & 0x1F, 5), 0xFF);
            break;
        }
    }
}

} // namespace VT51
