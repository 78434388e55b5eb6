// Small sound-synthesis helpers for the generated sound effects and music loops.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace makeassets {

constexpr int kSynthRate = 22050;

// The seconds of silence at the synthesis rate.
std::vector<int16_t> Silence(double seconds);
// Adds a plucked tone (fast attack, exponential decay) at the time, clipped to the samples.
void Pluck(std::vector<int16_t>& samples, double start, double pitch, double length, double loudness);

// Writes a short Ogg Vorbis sound from a sum of decaying tones ({start, pitch, length} each, in
// seconds and hertz) over a burst of noise of that strength fading from the start; the seed starts
// the noise generator, so a file comes out the same from run to run. False when the file fails.
bool Tones(const std::string& path, double seconds, const std::vector<std::vector<double>>& tones, double noise,
           unsigned seed = 12345u);

} // namespace makeassets
