/*
 * Turns a PVR file into a texture record: the file is read and parsed, an optional mask file is
 * merged into its alpha, and the result then takes one of two paths. The slow path converts level
 * 0 to 32-bit pixels in memory, the other hands the mip levels to UploadPvrLevels, which makes the
 * GL texture. The merge comes before that split, so both paths see the masked alpha. A failing
 * step returns null, and the image data held so far is freed by its owners on the way out.
 */
#include "gles/pvr_texture.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <new>
#include <vector>

#include "core/image/image_limits.h"
#include "core/pvr/pvr_file.h"
#include "core/pvr/pvr_image.h"
#include "gles/pvr_upload.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/strformat.h"

namespace VT51 {
namespace {

bool LoadPvrImage(const str& fileName, TPvrImage* image)
{
    std::vector<uint8_t> bytes;
    // The && stops at the first failure, so ParsePvrImage runs only on bytes that were read. The
    // buffer is passed by move because nothing here needs it afterwards.
    return GetPvrDataFromFile(fileName, &bytes) && ParsePvrImage(std::move(bytes), fileName, image);
}

bool AutoSlowEnabled()
{
    static const bool enabled = TPlatform::IsEnabled("autoslow");
    return enabled;
}

uint32_t FileGLFormat(const TPvrImage& image)
{
    // This repeats the choice that pvr_upload.cpp makes for the upload itself. The record must
    // describe what was uploaded, so a new pixel type has to be added in both places.
    switch (image.pixelType)
    {
    case kPvrRGB565: return GL_RGB;
    case kPvrPVRTC2:
        return image.alphaBitsPresent ? GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG : GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG;
    case kPvrPVRTC4:
        return image.alphaBitsPresent ? GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG : GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG;
    default: return GL_RGBA;
    }
}

uint32_t FileGLType(const TPvrImage& image)
{
    switch (image.pixelType)
    {
    case kPvrRGBA4444: return GL_UNSIGNED_SHORT_4_4_4_4;
    case kPvrRGBA5551: return GL_UNSIGNED_SHORT_5_5_5_1;
    case kPvrRGBA8888: return GL_UNSIGNED_BYTE;
    case kPvrRGB565: return GL_UNSIGNED_SHORT_5_6_5;
    default: return 0;
    }
}

} // namespace

TPVRTexture::TPVRTexture(uint32_t glName, uint32_t textureWidth, uint32_t textureHeight, uint32_t imageWidth,
                         uint32_t imageHeight, uint32_t glFormat, uint32_t glType, bool alphaBitsPresent, bool hasAlpha,
                         std::unique_ptr<TColor32[]> memoryPixels)
    : mGLName(glName), mImageWidth(imageWidth), mImageHeight(imageHeight), mTextureWidth(textureWidth),
      mTextureHeight(textureHeight), mGLFormat(glFormat), mGLType(glType), mAlphaBitsPresent(alphaBitsPresent),
      mHasAlpha(hasAlpha), mMemoryPixels(std::move(memoryPixels))
{
}

std::unique_ptr<TPVRTexture> TPVRTexture::LoadFromFile(const str& fileName, const str& maskName, bool forceSlow,
                                                       int maxTextureSize)
{
    TPvrImage image;
    if (!LoadPvrImage(fileName, &image))
        return nullptr;
    // One side over the limit is enough: with a limit of 2048, an image of 4096 x 512 is too
    // large. Textures already forced slow skip the test, as they are not uploaded here.
    if (maxTextureSize > 0 && !forceSlow &&
        (image.textureWidth > uint32_t(maxTextureSize) || image.textureHeight > uint32_t(maxTextureSize)))
    {
        // Larger than the device takes: a memory texture with "autoslow", refused otherwise.
        if (!AutoSlowEnabled() &&
            !ImageSizeAllowed("PVR", fileName, image.textureWidth, image.textureHeight, maxTextureSize))
            return nullptr;
        forceSlow = true;
    }
    // For the other pixel types (RGB565 and PVRTC) a mask name is ignored without a message and
    // the load goes on.
    const uint8_t type = image.pixelType;
    if (!maskName.empty() && (type == kPvrRGBA4444 || type == kPvrRGBA5551 || type == kPvrRGBA8888))
    {
        TPvrImage mask;
        if (!LoadPvrImage(maskName, &mask))
            return nullptr; // the mask's own fault is reported
        if (!MergePvrAlphaMask(&image, mask))
        {
            oxWriteDbg(str::getFormatted("PVR texture %s: the mask %s (type %d, %ux%u) does not fit it", fileName,
                                         maskName, int(mask.pixelType), mask.textureWidth, mask.textureHeight));
            return nullptr;
        }
    }

    if (forceSlow)
    {
        // Memory textures are read as 32-bit pixels everywhere, so level 0 is converted to
        // them whatever the file holds.
        const size_t count = size_t(image.textureWidth) * image.textureHeight;
        // The nothrow form turns a failed allocation into a null return like the other failures
        // here; 2048 x 2048 pixels already need 4194304 elements.
        std::unique_ptr<TColor32[]> pixels(new (std::nothrow) TColor32[count]);
        if (!pixels)
        {
            oxWriteDbg(str::getFormatted("PVR texture %s: out of memory for %ux%u pixels", fileName, image.textureWidth,
                                         image.textureHeight));
            return nullptr;
        }
        ConvertPvrLevel(image, 0, pixels.get());
        // glGenTextures never hands out the name 0, so it can stand for "no GL texture" in the
        // record.
        return std::make_unique<TPVRTexture>(0, image.textureWidth, image.textureHeight, image.imageWidth,
                                             image.imageHeight, GL_BGRA_EXT, GL_UNSIGNED_BYTE, image.alphaBitsPresent,
                                             image.HasAlpha(), std::move(pixels));
    }
    uint32_t glName = 0;
    if (!UploadPvrLevels(image, &glName))
    {
        oxWriteDbg(str::getFormatted("PVR texture %s could not be uploaded", fileName));
        return nullptr;
    }
    return std::make_unique<TPVRTexture>(glName, image.textureWidth, image.textureHeight, image.imageWidth,
                                         image.imageHeight, FileGLFormat(image), FileGLType(image),
                                         image.alphaBitsPresent, image.HasAlpha(), nullptr);
}

} // namespace VT51
