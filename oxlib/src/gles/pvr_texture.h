// TPVRTexture: a compressed or packed device texture read from a ".pvr" or ".pvz" file, as the
// device texture data takes it over: either a GL texture holding every mip level, or (slow
// textures) level 0 as 32-bit pixels in memory.
#pragma once

#include <cstdint>
#include <memory>

#include "ox/color.h"
#include "ox/str.h"

namespace VT51 {

class TPVRTexture
{
public:
    TPVRTexture(uint32_t glName, uint32_t textureWidth, uint32_t textureHeight, uint32_t imageWidth,
                uint32_t imageHeight, uint32_t glFormat, uint32_t glType, bool alphaBitsPresent, bool hasAlpha,
                std::unique_ptr<TColor32[]> memoryPixels);

    // Reads, checks and loads the file. With a mask name and an uncompressed 16/17/18 image,
    // the mask file's red channel becomes the alpha. An image wider or higher than
    // maxTextureSize (0: no limit) becomes slow when "autoslow" is enabled (read once per
    // process) and fails otherwise. Without force slow every mip level is uploaded to a new GL texture on the
    // current context (no texture is left bound); with it, level 0 is kept in memory as
    // TColor32 pixels (texture width x height), whatever the file's pixel type, and the record
    // reports GL_BGRA_EXT / GL_UNSIGNED_BYTE. Null on any failure.
    static std::unique_ptr<TPVRTexture> LoadFromFile(const str& fileName, const str& maskName, bool forceSlow,
                                                     int maxTextureSize);

    uint32_t GetGLName() const { return mGLName; }
    uint32_t GetImageWidth() const { return mImageWidth; }
    uint32_t GetImageHeight() const { return mImageHeight; }
    uint32_t GetTextureWidth() const { return mTextureWidth; }
    uint32_t GetTextureHeight() const { return mTextureHeight; }
    // The file's GL format and type (type 0 for PVRTC, which stays so even where the pixels
    // were decoded in software).
    uint32_t GetGLFormat() const { return mGLFormat; }
    uint32_t GetGLType() const { return mGLType; }
    bool AlphaBitsPresent() const { return mAlphaBitsPresent; }
    bool HasAlpha() const { return mHasAlpha; }
    const TColor32* GetMemoryPixels() const { return mMemoryPixels.get(); }
    // Hands the memory pixels (array new) to the caller.
    TColor32* TakeMemoryPixels() { return mMemoryPixels.release(); }

private:
    uint32_t mGLName;
    uint32_t mImageWidth;
    uint32_t mImageHeight;
    uint32_t mTextureWidth;
    uint32_t mTextureHeight;
    uint32_t mGLFormat;
    uint32_t mGLType;
    bool mAlphaBitsPresent;
    bool mHasAlpha;
    std::unique_ptr<TColor32[]> mMemoryPixels;
};

} // namespace VT51
