// Reading the text of an XML file through the file layer: plain text, or the "ZXML" container
// (magic "ZXML", compressed length C and text length U as 32-bit little-endian, then C bytes of
// one zlib stream holding the text).
#pragma once

#include <cstddef>
#include <vector>

namespace VT51 {

class TFile;

enum class EXmlFileText
{
    kOk,
    kEmptyFile,    // the file has no bytes
    kReadFailed,   // fewer bytes than announced (a damaged container writes a debug line)
    kShortHeader,  // "ZXML" without its two lengths (writes a debug line)
    kBadContainer, // lengths that do not fit the data, or a stream that does not decompress
};

// Reads the whole text from the file's start. On success *text holds the text followed by
// at least one zero byte (the text ends at its first zero byte).
EXmlFileText ReadXmlFileText(TFile& file, std::vector<char>* text);

// The text up to its first zero byte with "\r\n" and lone "\r" turned into "\n", followed by
// kParsePadding zero bytes (so a reader that steps over the terminator stays in the buffer).
inline constexpr std::size_t kParsePadding = 4;
std::vector<char> NormaliseLineEnds(const char* text);

} // namespace VT51
