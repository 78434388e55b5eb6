// Byte-level helpers shared by the engine string's source files.
#pragma once

#include "ox/str.h"
#include "ox/utf8.h"

#include <cstdint>

namespace VT51 {
namespace str_text {

// Size of the character at p as its lead byte announces it, but never stepping over the
// terminator (a sequence cut short by the end of the text ends there).
inline int StepSize(const char* p)
{
    const int n = ox_utf8::sizeof_utf8_char(p);
    for (int i = 1; i < n; ++i)
    {
        if (p[i] == 0) return i;
    }
    return n;
}

inline unsigned char FoldAscii(unsigned char b)
{
    return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + ('a' - 'A')) : b;
}

inline bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Character information (see TStringData::mCharInfo) of the n bytes at p, stepping exactly as
// the character positions do; stops at a zero byte, which also marks the bytes not well formed.
int32_t ScanInfo(const char* p, int32_t n);

// Information of a text made of `first` followed by `second`. Counts add up only when the first
// part ends on a complete character, which well-formedness guarantees.
inline int32_t CombineInfo(int32_t first, int32_t second)
{
    if (first == TStringData::kUnknownInfo || second == TStringData::kUnknownInfo) return TStringData::kUnknownInfo;
    if (!(first & TStringData::kWellFormedBit)) return TStringData::kUnknownInfo;
    const int32_t count = (first & TStringData::kCountMask) + (second & TStringData::kCountMask);
    if (count > TStringData::kCountMask) return TStringData::kUnknownInfo;
    return count | (first & second & (TStringData::kAsciiBit | TStringData::kWellFormedBit));
}

// The information a text keeps when some of its characters are removed (or its ASCII letters
// lowered): the flags stay true, the count is given.
inline int32_t InfoWithCount(int32_t info, int32_t count)
{
    if (info == TStringData::kUnknownInfo) return count;
    return count | (info & (TStringData::kAsciiBit | TStringData::kWellFormedBit));
}

// Number of characters in n bytes of well-formed text.
inline int32_t CountWellFormed(const char* p, int32_t n)
{
    int32_t count = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        if (!IsContinuation(static_cast<unsigned char>(p[i]))) ++count;
    }
    return count;
}

} // namespace str_text
} // namespace VT51
