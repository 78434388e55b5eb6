// Small sound-synthesis helpers for the generated sound effects and music loops.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace makeassets {

constexpr int kSynthRate = 22050;

// The loudness of an effect's loudest 400 ms, LUFS: at the game's default volumes (effects at 90 %
// of their 90 % profile level times their table volume, music at 75 %) every effect stands out over
// the music (-18 LUFS), down to the quietest table volume (60 %).
constexpr double kEffectLoudness = -10.0;
// The highest true peak an effect may reach at that loudness, dBTP.
constexpr double kEffectPeakCeiling = -1.0;

// The seconds of silence at the synthesis rate.
std::vector<int16_t> Silence(double seconds);
// Adds a plucked tone (fast attack, exponential decay) at the time, clipped to the samples.
void Pluck(std::vector<int16_t>& samples, double start, double pitch, double length, double loudness);

// Writes mono samples at the synthesis rate as an effect: brought to the effects' loudness, its
// few loudest peaks held under the ceiling. False when the file fails.
bool WriteEffect(const std::string& path, const std::vector<int16_t>& samples);

// Writes a short Ogg Vorbis effect from a sum of decaying tones ({start, pitch, length} each, in
// seconds and hertz) over a burst of noise of that strength fading from the start; the seed starts
// the noise generator, so a file comes out the same from run to run. False when the file fails.
bool Tones(const std::string& path, double seconds, const std::vector<std::vector<double>>& tones, double noise,
           unsigned seed = 12345u);

} // namespace makeassets
