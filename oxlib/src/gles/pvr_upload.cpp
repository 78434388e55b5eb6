/*
 * Creates one GL texture from a parsed PVR image, sending its mip levels one by one in the form
 * the device can take. GlDecodesPvrtc settles once, before the loop, whether PVRTC levels go up
 * compressed or pass through ConvertPvrLevel first. The first GL error ends the loop; the unpack
 * alignment and the texture binding are reset on success and failure alike, and only then is the
 * texture handed over or deleted.
 */
#include "gles/pvr_upload.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstring>
#include <vector>

#include "core/pvr/pvr_image.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {
namespace {

// Errors left by earlier calls must not be blamed on this upload; a lost context could
// report forever, hence the bound.
void DrainGlErrors()
{
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
}

GLenum UncompressedFormat(uint8_t pixelType)
{
    return pixelType == kPvrRGB565 ? GL_RGB : GL_RGBA;
}

GLenum UncompressedType(uint8_t pixelType)
{
    switch (pixelType)
    {
    case kPvrRGBA4444: return GL_UNSIGNED_SHORT_4_4_4_4;
    case kPvrRGBA5551: return GL_UNSIGNED_SHORT_5_5_5_1;
    case kPvrRGB565: return GL_UNSIGNED_SHORT_5_6_5;
    default: return GL_UNSIGNED_BYTE;
    }
}

GLenum PvrtcFormat(const TPvrImage& image)
{
    if (image.pixelType == kPvrPVRTC2)
        return image.alphaBitsPresent ? GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG : GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG;
    return image.alphaBitsPresent ? GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG : GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG;
}

} // namespace

bool GlDecodesPvrtc()
{
    // glGetString returns null when no context is current, which counts as no support. The answer
    // is not kept, so it follows the context that is current at the call.
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_IMG_texture_compression_pvrtc") != nullptr;
}

bool UploadPvrLevels(const TPvrImage& image, uint32_t* glName)
{
    const bool softwarePvrtc = image.IsPvrtc() && !GlDecodesPvrtc();
    DrainGlErrors();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Levels are packed rows: a 16-bit level one pixel wide has 2-byte rows.
    GLint savedAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    std::vector<TColor32> decoded;
    GLenum error = GL_NO_ERROR;
    size_t level = 0;
    // The increment still runs after a level that failed, so the failed level is level - 1 after
    // the loop: an error on level 0 leaves level at 1, and the message names 0.
    for (; level < image.levels.size() && error == GL_NO_ERROR; ++level)
    {
        const TPvrLevel& layout = image.levels[level];
        const auto width = GLsizei(layout.width), height = GLsizei(layout.height);
        if (softwarePvrtc)
        {
            // The vector is reused from level to level. Going from 256 x 256 to 128 x 128 pixels
            // it shrinks from 65536 to 16384 elements and keeps its memory.
            decoded.resize(size_t(layout.width) * layout.height);
            ConvertPvrLevel(image, level, decoded.data());
            glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                         decoded.data());
        }
        else if (image.IsPvrtc())
        {
            glCompressedTexImage2D(GL_TEXTURE_2D, GLint(level), PvrtcFormat(image), width, height, 0,
                                   GLsizei(layout.size), image.LevelData(level));
        }
        else
        {
            const GLenum format = UncompressedFormat(image.pixelType);
            glTexImage2D(GL_TEXTURE_2D, GLint(level), GLint(format), width, height, 0, format,
                         UncompressedType(image.pixelType), image.LevelData(level));
        }
        // Asked after each level, so that an error can be tied to the level that caused it. This
        // relies on DrainGlErrors having emptied the queue before the first upload.
        error = glGetError();
    }
    // Must come before the error return below, or a failed upload would leave an alignment of 1
    // behind for later uploads by other code.
    glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (error != GL_NO_ERROR)
    {
        oxWriteDbg(str::getFormatted("OpenGL ES error occured loading texture level: %d. glError: 0x%04X",
                                     int(level - 1), unsigned(error)));
        glDeleteTextures(1, &texture);
        return false;
    }
    *glName = texture;
    return true;
}

} // namespace VT51
