// Whether a text begins or ends with a given byte sequence (file extensions, key prefixes,
// folder roots), compared byte for byte.
#pragma once

#include "ox/str.h"

#include <cstring>

namespace VT51 {

inline bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

inline bool StartsWith(const str& text, const char* prefix)
{
    return StartsWith(text.get_utf8(), prefix);
}

inline bool EndsWith(const str& text, const char* suffix)
{
    const size_t length = size_t(text.bytes());
    const size_t tail = std::strlen(suffix);
    return length >= tail && std::memcmp(text.get_utf8() + length - tail, suffix, tail) == 0;
}

} // namespace VT51
