// The surface textures' PNG entry points over the engine's PNG functions.
#include <cstdlib>

#include "core/image/png_io.h"
#include "ox/imagefile.h"

namespace VT51 {

bool EzPngLoadImage(const str& fileName, uint8_t** pixels, int32_t* width, int32_t* height, uint32_t* background,
                    bool* hasAlpha, int32_t maxSide)
{
    return PngLoadImage(fileName, pixels, width, height, background, hasAlpha, maxSide);
}

bool EzPngSaveImage(const str& fileName, float /*quality*/, int32_t width, int32_t height, int32_t rowBytes,
                    const uint8_t* pixels)
{
    return PngSaveImage(fileName, width, height, rowBytes, pixels);
}

void EzPngFreeImage(uint8_t* pixels)
{
    std::free(pixels);
}

} // namespace VT51
