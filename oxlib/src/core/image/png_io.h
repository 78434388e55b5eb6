// The engine's PNG functions over the file layer; EzPng* (ox/imagefile.h) wraps them.
#pragma once

#include <cstdint>

namespace VT51 {

class str;

// Decodes a PNG file into a malloc'ed block of 4-byte BGRA pixels (see ox/imagefile.h).
// Answers false, with *pixels null and one debug line, on a missing file, a file that is not
// a PNG, an image wider or higher than maxSide (checked on the header) or any decoding error.
bool PngLoadImage(const str& fileName, uint8_t** pixels, int32_t* width, int32_t* height, uint32_t* background,
                  bool* hasAlpha, int32_t maxSide);

// Writes BGRA pixels, rowBytes apart, as an 8-bit RGBA PNG.
bool PngSaveImage(const str& fileName, int32_t width, int32_t height, int32_t rowBytes, const uint8_t* pixels);

} // namespace VT51
