// IMA ADPCM decoding of Apple IMA4 packets: per channel a 34-byte block whose 2-byte big-endian
// header holds the predictor (top 9 bits) and the step index (low 7 bits), followed by 32 bytes
// of 4-bit codes, low nibble first, for 64 samples.
#pragma once

#include <cstdint>

namespace VT51::oxIma4 {

constexpr uint32_t kSamplesPerBlock = 64;
constexpr uint32_t kBytesPerBlock = 34;

extern const int16_t kStepTable[89];
extern const int8_t kIndexTable[16];

// Decodes one packet of `channels` consecutive blocks into 64 interleaved frames
// (64 × channels samples), each channel starting from its own block header.
void DecodePacket(const uint8_t* packet, uint32_t channels, int16_t* frames);

} // namespace VT51::oxIma4
