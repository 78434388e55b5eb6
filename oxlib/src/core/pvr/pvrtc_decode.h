// Software decoder of PVRTC (version 1) compressed images, 2 and 4 bits per pixel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ox/color.h"

namespace VT51 {

// Bytes of a PVRTC image: 64-bit blocks of 4 x 4 (4 bits per pixel) or 8 x 4 (2 bits per
// pixel) pixels, at least 2 x 2 blocks.
size_t PvrtcDataBytes(uint32_t width, uint32_t height, bool twoBitsPerPixel);

// Decodes a PVRTC image whose width and height are powers of two. data holds
// PvrtcDataBytes(width, height, ...) bytes: the blocks in twiddled (Morton) order, each a
// little-endian 32-bit word of modulation bits followed by one of colour data: the modulation
// mode in bit 0, colour A in bits 1-15 (opaque RGB 554 or translucent ARGB 3443) and colour B
// in bits 16-31 (opaque RGB 555 or translucent ARGB 3444), the top bit of each telling which.
// Writes width x height pixels, rows top first.
void DecodePvrtc(const uint8_t* data, uint32_t width, uint32_t height, bool twoBitsPerPixel, TColor32* pixels);

} // namespace VT51
