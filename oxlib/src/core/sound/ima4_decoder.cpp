/*
 * Expands IMA4 packets to 16-bit samples. DecodePacket runs DecodeBlock once per channel, and each
 * run writes every channels-th sample, so the channels interleave. Within a block each code moves
 * the predictor by a share of the current step and picks the next step. No state passes between
 * blocks.
 */
#include "core/sound/ima4_decoder.h"

#include <algorithm>

namespace VT51::oxIma4 {

const int16_t kStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

const int8_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

namespace {

void DecodeBlock(const uint8_t* block, uint32_t stride, int16_t* out)
{
    uint16_t header = uint16_t((uint16_t(block[0]) << 8) | block[1]);
    // The header 0x1234 gives predictor 0x1200 (4608) and index 0x34 (52); the int16_t cast
    // restores the sign.
    int32_t predictor = int16_t(header & 0xFF80);
    // Seven bits reach 127, but the step table ends at 88.
    int32_t index = std::clamp(int32_t(header & 0x7F), 0, 88);
    int32_t step = kStepTable[index];
    for (uint32_t i = 0; i < kSamplesPerBlock; ++i)
    {
        uint8_t byte = block[2 + i / 2];
        int32_t code = (i & 1) ? (byte >> 4) : (byte & 0x0F);
        // The index moves on already, while step keeps its old value for this sample.
        index = std::clamp(index + kIndexTable[code], 0, 88);
        // With step 16 (index 8), code 5 adds 2 + 16 + 4 = 22, and the next step is entry 12,
        // which is 23.
        int32_t difference = step >> 3;
        if (code & 4)
            difference += step;
        if (code & 2)
            difference += step >> 1;
        if (code & 1)
            difference += step >> 2;
        predictor += (code & 8) ? -difference : difference;
        predictor = std::clamp(predictor, -32768, 32767);
        step = kStepTable[index];
        out[i * stride] = int16_t(predictor);
    }
}

} // namespace

void DecodePacket(const uint8_t* packet, uint32_t channels, int16_t* frames)
{
    for (uint32_t channel = 0; channel < channels; ++channel)
        DecodeBlock(packet + channel * kBytesPerBlock, channels, frames + channel);
}

} // namespace VT51::oxIma4
