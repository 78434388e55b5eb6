// Uploading a checked PVR image (core/pvr/pvr_image.h) into a new OpenGL ES 1.1 texture.
#pragma once

#include <cstdint>

namespace VT51 {

struct TPvrImage;

// Whether the current context takes PVRTC data as it is (GL_IMG_texture_compression_pvrtc).
bool GlDecodesPvrtc();

// Generates a texture on the current context and uploads every mip level of the image to it:
// uncompressed types with glTexImage2D in their own format and type, PVRTC with
// glCompressedTexImage2D where the device decodes it and otherwise decoded in software and
// uploaded as 32-bit pixels. Leaves no texture bound to GL_TEXTURE_2D (the caller's state
// cache must be told) and sets no texture parameters. On a GL error it writes
// "OpenGL ES error occured loading texture level: %d. glError: 0x%04X", deletes the texture
// and answers false.
bool UploadPvrLevels(const TPvrImage& image, uint32_t* glName);

} // namespace VT51
