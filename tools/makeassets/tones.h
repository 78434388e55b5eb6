// Short synthesised sound effects: a sum of decaying tones with a burst of noise, written as
// Ogg Vorbis at 22050 Hz.
#pragma once

#include <string>
#include <vector>

namespace makeassets {

// tones: {start, pitch, length} each, in seconds and hertz; noise: the noise burst's level; seed:
// the noise generator's start, so every file stays the same from run to run.
bool WriteTones(const std::string& path, double seconds, const std::vector<std::vector<double>>& tones, double noise,
                unsigned seed);

} // namespace makeassets
