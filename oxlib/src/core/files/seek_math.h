// The position rule shared by the in-memory and archive back ends: the target is the offset
// from the start, the end or the current position; one that lies outside [0, size] (a negative
// one included) is clamped to the size.
#pragma once

#include <cstdint>

#include "ox/file.h"

namespace VT51 {

inline uint32_t SeekTarget(uint32_t position, uint32_t size, long offset, EFileSeek origin, bool* clamped)
{
    int64_t target = position;
    if (origin == kSeekStart)
        target = offset;
    else if (origin == kSeekEnd)
        target = int64_t(size) + offset;
    else if (origin == kSeekCurrent)
        target = int64_t(position) + offset;
    *clamped = target < 0 || target > int64_t(size);
    return *clamped ? size : uint32_t(target);
}

} // namespace VT51
