// Reading a PVR texture file whole: ".pvr" as it is; ".pvz" packed - a zip archive whose first
// entry is the PVR file when it lies on disk, a zlib stream of it inside a packed archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace VT51 {

class str;

// Largest unpacked ".pvz" accepted: a 4096 x 4096 32-bit texture with all its mip levels
// fits; anything larger is damaged or hostile.
constexpr size_t kMaxUnpackedPvrBytes = 128u * 1024 * 1024;

// The whole (unpacked) file in *data; false with one debug line naming the file otherwise.
bool GetPvrDataFromFile(const str& fileName, std::vector<uint8_t>* data);

// Inflates one complete zlib stream into *out (grown as needed, at most `limit` bytes).
// Answers 0, or the inflater's error code (Z_BUF_ERROR when the result would pass the limit
// or the stream ends early).
int InflatePvzStream(const uint8_t* packed, size_t packedSize, size_t limit, std::vector<uint8_t>* out);

} // namespace VT51
