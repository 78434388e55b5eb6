// PVR texture files (legacy header, version 2): the header and the optional size trailer read
// and checked against the file, the mip chain laid out, alpha masks merged and levels turned
// into the engine's 32-bit pixels. No device calls here: the upload lives with the GL code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ox/color.h"
#include "ox/str.h"

namespace VT51 {

// Pixel types (low byte of the header's flags word) the engine draws.
enum EPvrPixelType : uint8_t
{
    kPvrRGBA4444 = 16,
    kPvrRGBA5551 = 17,
    kPvrRGBA8888 = 18,
    kPvrRGB565 = 19,
    kPvrPVRTC2 = 24,
    kPvrPVRTC4 = 25,
};

constexpr size_t kPvrHeaderBytes = 52;
// Width and height as 16-bit numbers, then "VT_PVR_SIZE", then one byte not read.
constexpr size_t kPvrTrailerBytes = 16;

struct TPvrLevel
{
    uint32_t width = 0;
    uint32_t height = 0;
    size_t offset = 0; // from the start of the pixel data
    size_t size = 0;
};

struct TPvrImage
{
    std::vector<uint8_t> file; // the whole file; the pixel data starts after the header
    uint32_t textureWidth = 0; // the header's size: the device texture and mip level 0
    uint32_t textureHeight = 0;
    uint32_t imageWidth = 0; // the trailer's size when present, else the header's
    uint32_t imageHeight = 0;
    uint8_t pixelType = 0;
    bool alphaBitsPresent = false; // the header's alpha mask is not zero
    bool hasTrailer = false;
    uint32_t dataSize = 0;
    std::vector<TPvrLevel> levels; // largest first, each wholly inside the pixel data

    uint8_t* PixelData() { return file.data() + kPvrHeaderBytes; }
    const uint8_t* PixelData() const { return file.data() + kPvrHeaderBytes; }
    const uint8_t* LevelData(size_t level) const { return PixelData() + levels[level].offset; }
    bool IsPvrtc() const { return pixelType == kPvrPVRTC2 || pixelType == kPvrPVRTC4; }
    // Whether the pixel type carries alpha (PVRTC: when the header's alpha mask is set).
    bool HasAlpha() const;
};

// Bytes of one mip level of a pixel type; PVRTC levels never shrink below 2 x 2 blocks.
uint64_t PvrLevelBytes(uint8_t pixelType, uint32_t width, uint32_t height);

// Takes the file's bytes and checks them; every fault (a short header, no magic, a pixel type
// the engine does not draw, no pixel data, a size of 0 or over kMaxImageSide, pixel data or a
// mip level running past the file, more levels than the texture has, a trailer size of 0 or
// beyond the texture, PVRTC sizes that are not powers of two) writes one debug line naming the
// file. On success *image holds the file and its layout.
bool ParsePvrImage(std::vector<uint8_t> fileBytes, const str& fileName, TPvrImage* image);

// Replaces the alpha of every pixel of an uncompressed 16/17/18 image by the red channel of
// the mask (types 16 to 19, same texture size): full alpha where the mask's red is at its
// maximum, none elsewhere, stepping through both pixel arrays while both last. False when the
// types or sizes do not fit (nothing is changed then).
bool MergePvrAlphaMask(TPvrImage* colour, const TPvrImage& mask);

// One mip level as width x height TColor32 pixels (blue, green, red, alpha in memory);
// PVRTC is decoded in software. Images without alpha come out opaque.
void ConvertPvrLevel(const TPvrImage& image, size_t level, TColor32* pixels);

} // namespace VT51
