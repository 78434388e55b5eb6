// One-shot zlib decompression, the engine's single entry for packed data (string tables and
// the "ZXML" XML container).
#pragma once

namespace VT51 {

// Decompresses one complete zlib stream (header, deflate data, checksum) of sourceLength bytes
// into dest, which holds *destLength bytes. Answers 0 and stores the number of bytes produced
// in *destLength; -3 for a damaged stream or one that needs a preset dictionary, -5 when dest
// is too small, -4 when memory ran out. On failure *destLength is left unchanged.
int uncompress(unsigned char* dest, unsigned long* destLength, const unsigned char* source, unsigned long sourceLength);

} // namespace VT51
