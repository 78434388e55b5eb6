// The engine's compressed XML container, as tests write it: "ZXML", the compressed length and
// the text length as 32-bit little-endian numbers, then one zlib stream holding the text.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace VT51::Testing {

inline std::string Uint32LittleEndian(uint32_t value)
{
    return std::string{char(value & 0xFF), char(value >> 8 & 0xFF), char(value >> 16 & 0xFF), char(value >> 24)};
}

// The text as one zlib stream.
inline std::string ZlibStream(const std::string& text)
{
    uLongf size = compressBound(uLong(text.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
             uLong(text.size()));
    out.resize(size);
    return out;
}

// A container with the given lengths in its header (by default the true ones), so a test can damage it.
inline std::string Zxml(const std::string& text, int64_t compressedLength = -1, int64_t textLength = -1)
{
    const std::string stream = ZlibStream(text);
    return "ZXML" + Uint32LittleEndian(uint32_t(compressedLength < 0 ? int64_t(stream.size()) : compressedLength)) +
           Uint32LittleEndian(uint32_t(textLength < 0 ? int64_t(text.size()) : textLength)) + stream;
}

} // namespace VT51::Testing
