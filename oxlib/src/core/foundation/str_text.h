// Byte-level helpers shared by the engine string's source files.
#pragma once

#include "ox/str.h"
#include "ox/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace VT51 {
namespace oxStrText {

// Size of the character at p as a text walk steps it (oxUtf8::next_utf8_char): the lead byte and
// the continuation bytes it announces, ending early before any byte that breaks the sequence
// off, the terminator among them.
inline int StepSize(const char* p)
{
    return int(oxUtf8::next_utf8_char(p) - p);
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
    if (first == TStringData::kUnknownInfo || second == TStringData::kUnknownInfo)
        return TStringData::kUnknownInfo;
    if (!(first & TStringData::kWellFormedBit))
        return TStringData::kUnknownInfo;
    const int32_t count = (first & TStringData::kCountMask) + (second & TStringData::kCountMask);
    if (count > TStringData::kCountMask)
        return TStringData::kUnknownInfo;
    return count | (first & second & (TStringData::kAsciiBit | TStringData::kWellFormedBit));
}

// The information a text keeps when some of its characters are removed (or its ASCII letters
// lowered): the flags stay true, the count is given.
inline int32_t InfoWithCount(int32_t info, int32_t count)
{
    if (info == TStringData::kUnknownInfo)
        return count;
    return count | (info & (TStringData::kAsciiBit | TStringData::kWellFormedBit));
}

// Byte search: the first byte by memchr, then the rest; the needle is not empty.
inline const char* FindBytes(const char* text, size_t textBytes, const char* needle, size_t needleBytes)
{
    const char* end = text + textBytes;
    const char first = needle[0];
    while (size_t(end - text) >= needleBytes)
    {
        const char* hit = static_cast<const char*>(std::memchr(text, first, size_t(end - text) - needleBytes + 1));
        if (!hit)
            return nullptr;
        if (std::memcmp(hit + 1, needle + 1, needleBytes - 1) == 0)
            return hit;
        text = hit + 1;
    }
    return nullptr;
}

// Number of characters in n bytes of well-formed text: the bytes that are not continuation
// bytes (10xxxxxx), counted eight at a time.
inline int32_t CountWellFormed(const char* p, int32_t n)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    int32_t continuations = 0;
    int32_t i = 0;
    while (i + 8 <= n)
    {
        // Per-byte counters (one flag per byte per word), summed before any byte can overflow.
        uint64_t counters = 0;
        for (int words = 0; words < 255 && i + 8 <= n; ++words, i += 8)
        {
            uint64_t word;
            std::memcpy(&word, p + i, sizeof(word));
            counters += (word & ~(word << 1) & kHighBits) >> 7;
        }
        continuations += int32_t((counters * kOnes) >> 56);
    }
    for (; i < n; ++i)
        continuations += IsContinuation(static_cast<unsigned char>(p[i]));
    return n - continuations;
}

} // namespace oxStrText
} // namespace VT51
