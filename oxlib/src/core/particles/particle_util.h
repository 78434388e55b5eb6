// Small helpers of the particle machine: float-to-integer conversions that never leave the
// integer's range (a script can hand any float, NaN included), and the file name of a report.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace VT51 {

// Truncates toward zero, held to the 32-bit range; NaN gives -1 (no valid index or offset).
inline int32_t oxParticleToInt(float f)
{
    if (std::isnan(f))
        return -1;
    if (f >= 2147483647.0f)
        return INT32_MAX;
    if (f <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(f);
}

// Truncates toward zero; negative values and NaN give 0, values past the range the largest.
inline uint32_t oxParticleToUnsigned(float f)
{
    if (!(f > 0.0f))
        return 0;
    if (f >= 4294967295.0f)
        return UINT32_MAX;
    return uint32_t(f);
}

// The last part of a source path, for failure reports.
inline const char* oxParticleFileName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace VT51
