/*
 * Converts bytes to Base64 text and back, in groups of three bytes and four characters. The two
 * length functions give the room a caller must provide, and the converters return how much of it
 * counts as the result. Neither converter writes a terminating zero.
 */
#include "ox/encrypt.h"

#include "ox/oxos.h"

namespace VT51 {

// 64 digits, "=" at index 64 and the terminating zero make 66.
const char BASE64_TABLE[66] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

namespace {

constexpr char kPadChar = '=';

} // namespace

// Built from BASE64_TABLE: digits 0..63, "=" 64, everything else 255.
const unsigned char BASE64_DECODE_TABLE[128] = {
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 62,
    255, 255, 255, 63,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  255, 255, 255, 64,  255, 255, 255, 0,
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,
    23,  24,  25,  255, 255, 255, 255, 255, 255, 26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,
    39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  255, 255, 255, 255, 255,
};

unsigned Base64EncodeGetLength(unsigned n)
{
    // Rounds up to whole groups: 10 bytes give 4 * ((10 + 2) / 3) = 16 characters.
    return BASE64_OUTPUT * ((n + BASE64_INPUT - 1) / BASE64_INPUT);
}

unsigned Base64DecodeGetLength(unsigned n)
{
    // An upper bound that ignores padding: 16 characters give 12, even where Base64Decode then
    // returns 10.
    return BASE64_DECODE_OUTPUT * ((n + BASE64_DECODE_INPUT - 1) / BASE64_DECODE_INPUT);
}

unsigned Base64Encode(char* out, const unsigned char* in, unsigned n)
{
    unsigned written = 0;
    for (unsigned at = 0; at < n; at += BASE64_INPUT)
    {
        const unsigned remaining = n - at;
        const unsigned b0 = in[at];
        // Bytes missing from the last group count as zero, and their characters become "=": the
        // single byte 77 gives indexes 19 and 16, so the text is TQ==.
        const unsigned b1 = remaining > 1 ? in[at + 1] : 0;
        const unsigned b2 = remaining > 2 ? in[at + 2] : 0;
        out[written++] = BASE64_TABLE[b0 >> 2];
        out[written++] = BASE64_TABLE[((b0 & 3) << 4) | (b1 >> 4)];
        out[written++] = remaining > 1 ? BASE64_TABLE[((b1 & 15) << 2) | (b2 >> 6)] : kPadChar;
        out[written++] = remaining > 2 ? BASE64_TABLE[b2 & 63] : kPadChar;
    }
    return written;
}

unsigned Base64Decode(unsigned char* out, const char* in, unsigned n)
{
    // Codes above 127 are outside the table: such text was never made by the encoder.
    for (unsigned i = 0; i < n; ++i)
    {
        // The whole input is checked before anything is written, so out is untouched on this
        // failure. The check also keeps the index into the 128-entry table in range.
        if (static_cast<unsigned char>(in[i]) >= 128)
        {
            oxWriteDbg("ERROR: Base64Decode: invalid character in input, nothing decoded");
            return 0;
        }
    }

    unsigned decoded = 0;
    unsigned char* write = out;
    for (unsigned at = 0; at < n; at += BASE64_DECODE_INPUT)
    {
        // A last partial group reads as padded with "=".
        char group[BASE64_DECODE_INPUT];
        for (unsigned k = 0; k < BASE64_DECODE_INPUT; ++k)
            group[k] = at + k < n ? in[at + k] : kPadChar;
        // "=" looks up as 64, whose low six bits are zero, so padding adds no bits: TQ== writes
        // 77, 0, 0 and counts 3 - 2 = 1. All three bytes are written even then, so out needs the
        // full Base64DecodeGetLength(n).
        const unsigned a = BASE64_DECODE_TABLE[static_cast<unsigned char>(group[0])];
        const unsigned b = BASE64_DECODE_TABLE[static_cast<unsigned char>(group[1])];
        const unsigned c = BASE64_DECODE_TABLE[static_cast<unsigned char>(group[2])];
        const unsigned d = BASE64_DECODE_TABLE[static_cast<unsigned char>(group[3])];
        *write++ = static_cast<unsigned char>((a << 2) | ((b >> 4) & 3));
        *write++ = static_cast<unsigned char>((b << 4) | ((c >> 2) & 15));
        *write++ = static_cast<unsigned char>((c << 6) | (d & 63));
        decoded += BASE64_DECODE_OUTPUT;
        if (group[3] == kPadChar)
        {
            --decoded;
            if (group[2] == kPadChar)
                --decoded;
        }
    }
    return decoded;
}

} // namespace VT51
