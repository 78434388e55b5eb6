#include "ox/zlibutil.h"

#include <zlib.h>

namespace VT51 {

int uncompress(unsigned char* dest, unsigned long* destLength, const unsigned char* source, unsigned long sourceLength)
{
    // zlib reports the bytes produced even when it fails; callers rely on an untouched length.
    uLongf produced = *destLength;
    int status = ::uncompress(dest, &produced, source, sourceLength);
    if (status == Z_OK)
        *destLength = produced;
    return status;
}

} // namespace VT51
