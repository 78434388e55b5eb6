#include "synth.h"

#include <algorithm>
#include <cmath>

#include "ogg_writer.h"

namespace makeassets {

std::vector<int16_t> Silence(double seconds)
{
    return std::vector<int16_t>(size_t(kSynthRate * seconds));
}

void Pluck(std::vector<int16_t>& samples, double start, double pitch, double length, double loudness)
{
    const size_t from = size_t(start * kSynthRate);
    for (size_t i = from; i < samples.size() && i < from + size_t(length * kSynthRate); ++i)
    {
        const double u = double(i - from) / kSynthRate;
        const double v = std::exp(-u * 5.0) * std::min(1.0, u * 300.0) * std::sin(2 * M_PI * pitch * u) * loudness;
        samples[i] = int16_t(std::clamp(double(samples[i]) + v * 32000.0, -32000.0, 32000.0));
    }
}

bool Tones(const std::string& path, double seconds, const std::vector<std::vector<double>>& tones, double noise,
           unsigned seed)
{
    std::vector<int16_t> samples(size_t(kSynthRate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const double t = double(i) / kSynthRate;
        double v = 0;
        for (const auto& tone : tones)
            if (t >= tone[0] && t < tone[0] + tone[2])
            {
                const double u = t - tone[0];
                v += std::exp(-u * 6.0) * std::min(1.0, u * 300.0) * std::sin(2 * M_PI * tone[1] * u) * 0.35;
            }
        seed = seed * 1103515245u + 12345u;
        v += noise * (double((seed >> 16) & 0x7FFF) / 16384.0 - 1.0) * std::exp(-t * 8.0);
        samples[i] = int16_t(std::clamp(v, -1.0, 1.0) * 30000.0);
    }
    return WriteOggVorbis(path, samples, kSynthRate, -0.1f);
}

} // namespace makeassets
