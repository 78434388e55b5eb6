#include "synth.h"

#include <algorithm>
#include <cmath>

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

} // namespace makeassets
