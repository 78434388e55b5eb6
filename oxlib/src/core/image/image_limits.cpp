/*
 * Compares an image's announced width and height with one limit and writes a debug line when
 * either exceeds it.
 */
#include "core/image/image_limits.h"

#include <algorithm>

#include "ox/imagefile.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {

bool ImageSizeAllowed(const char* format, const str& fileName, uint32_t width, uint32_t height, int32_t maxSide)
{
    // Clamped before the conversion: a maxSide of -1 becomes 0 and refuses every non-empty image,
    // where a plain cast would give a huge limit.
    const uint32_t limit = uint32_t(std::clamp(maxSide, int32_t(0), kMaxImageSide));
    if (width <= limit && height <= limit)
        return true;
    oxWriteDbg(str::getFormatted("%s image %s is %ux%u, larger than the %u allowed; it is not decoded", str(format),
                                 fileName, width, height, limit));
    return false;
}

} // namespace VT51
