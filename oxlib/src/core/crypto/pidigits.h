#pragma once
// The initial state of the block cipher is the fractional part of pi in
// hexadecimal. The words are computed at build time by tools/pidigits (exact
// arithmetic; the cipher's published test vectors confirm every word) and
// compiled in as a constant table, so the first encryption costs nothing.
#include <cstdint>

namespace VT51 {

// Number of 32-bit words of pi's fraction the cipher needs: 18 for the
// P-array followed by 4 x 256 for the S-boxes.
constexpr int kPiFractionWords = 18 + 4 * 256;

// Words 0.. of pi's hexadecimal fraction (word 0 is 0x243F6A88): a constant
// table, ready before the first call.
const uint32_t* PiFractionWords();

} // namespace VT51
