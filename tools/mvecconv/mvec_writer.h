// Writing an "MVC4" font image: header, glyph records sorted by code point, outline data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "outline_reader.h"

namespace mvecconv {

// The whole image. Glyphs are sorted by code point here; the six header bytes after the count
// are written as zero.
std::vector<std::uint8_t> BuildImage(std::vector<TGlyph> glyphs);

// A C++ source that defines VT51::<symbol> (the bytes) and VT51::<symbol>Size.
std::string ImageAsCpp(const std::vector<std::uint8_t>& image, const std::string& symbol,
                       const std::string& sourceName);

// Writes through a temporary file and a rename, so a reader never sees half a file even when
// two builds produce the same output at once.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error);
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error);

} // namespace mvecconv
