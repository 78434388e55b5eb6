// Image files: the PNG, JPEG and JPEG-2000 readers and the PNG and JPEG writers the surface
// textures decode and save their pixels with. Every file is reached through the file layer by
// its logical name ("::path", "user:x", an asset name, ...).
//
// Pixel layout of every block read or written here: width x height pixels of 4 bytes, rows top
// to bottom without padding (the writers take a row length), bytes in the order blue, green,
// red, alpha - the TColor32 word 0xAARRGGBB in memory.
//
// A decoded block belongs to the caller, who hands it back to the free function of the reader
// that made it. Failures answer false with one debug line and leave no block to free.
//
// Every reader takes the largest width or height it may decode (maxSide, never above
// kMaxImageSide): the size in the file's header is checked against it before any pixel is
// decoded or allocated, so a small file announcing a huge image costs nothing.
#pragma once

#include <cstdint>

#include "ox/str.h"

namespace VT51 {

// Largest width or height the readers accept whatever their caller allows.
constexpr int32_t kMaxImageSide = 16384;

// PNG: palette, grey, 16-bit and transparency-chunk images are expanded to 8-bit BGRA; pixels
// without alpha get alpha 255. hasAlpha tells whether the decoded image carries an alpha
// channel (an alpha colour type or a transparency chunk). background (may be null) is the
// background colour word red | green << 8 | blue << 16; no background is reported, so it is 0.
bool EzPngLoadImage(const str& fileName, uint8_t** pixels, int32_t* width, int32_t* height, uint32_t* background,
                    bool* hasAlpha, int32_t maxSide = kMaxImageSide);
// Writes 8-bit RGBA (colour type 6, no interlace). quality is not used by PNG.
bool EzPngSaveImage(const str& fileName, float quality, int32_t width, int32_t height, int32_t rowBytes,
                    const uint8_t* pixels);
void EzPngFreeImage(uint8_t* pixels);

// JPEG: grey and colour images decode to BGRA with alpha 255. A truncated file decodes with
// the missing rows filled in by the decoder (a warning line is written) and answers true.
bool EzJpegLoadImage(const str& fileName, uint8_t** pixels, int32_t* width, int32_t* height,
                     int32_t maxSide = kMaxImageSide);
// quality 0 to 1 becomes the encoder's quality 0 to 100 (truncated), baseline tables. The
// alpha bytes are ignored.
bool EzJpegSaveImage(const str& fileName, float quality, int32_t width, int32_t height, int32_t rowBytes,
                     const uint8_t* pixels);
void EzJpegFreeImage(uint8_t* pixels);

// JPEG-2000, as a JP2 file or a bare J2K codestream (told apart by their signatures): grey or
// colour, with or without an opacity component, each component scaled to 8 bits. hasAlpha
// tells whether an opacity component was present (else alpha is 255).
bool EzJp2LoadImage(const str& fileName, uint8_t** pixels, int32_t* width, int32_t* height, bool* hasAlpha,
                    int32_t maxSide = kMaxImageSide);
void EzJp2FreeImage(uint8_t* pixels);

} // namespace VT51
