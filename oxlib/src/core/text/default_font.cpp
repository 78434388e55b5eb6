#include "ox/mvecfont.h"

namespace VT51 {

// Defined by the source the build converts from the default outline font (cmake/Fonts.cmake).
extern const unsigned char kDefaultFontImage[];
extern const std::size_t kDefaultFontImageSize;

TMvecFontImage GetDefaultFontImage()
{
    return {kDefaultFontImage, kDefaultFontImageSize};
}

} // namespace VT51
