// Encodes sound as an Ogg Vorbis file: mono 16-bit samples, or interleaved channels of -1..1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace makeassets {

// quality from -0.1 (smallest) to 1.0; false when the encoder refuses or the file cannot be written.
bool WriteOggVorbis(const std::string& path, const std::vector<int16_t>& samples, int rate, float quality);
bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, int rate, float quality);

} // namespace makeassets
