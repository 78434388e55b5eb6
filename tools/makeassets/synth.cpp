#include "synth.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

#include "loudness.h"
#include "ogg_writer.h"
#include "peak_limiter.h"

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

namespace {

// The true peak of an Ogg Vorbis file as it decodes, dBTP; 0 when it cannot be read. The encoder
// lets a sound's peaks overshoot, most of all on noise, by up to a few decibels.
double EncodedTruePeak(const std::string& path)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return 0;
    std::vector<float> decoded;
    float** pcm = nullptr;
    int section = 0;
    for (long n; (n = ov_read_float(&file, &pcm, 4096, &section)) > 0;)
        decoded.insert(decoded.end(), pcm[0], pcm[0] + n);
    ov_clear(&file);
    return MeasureLoudness(decoded, 1, kSynthRate).truePeak;
}

// The sound at the effects' loudness with its sample peaks under the ceiling: holding the peaks
// down lowers the loudness a little, so a few rounds settle the gain.
std::vector<float> Levelled(const std::vector<float>& source, double ceilingDb)
{
    std::vector<float> levelled = source;
    double gainDb = 0;
    for (int round = 0; round < 8; ++round)
    {
        const double loudness = MeasureLoudness(levelled, 1, kSynthRate).maxMomentary;
        if (loudness <= -70 || std::abs(loudness - kEffectLoudness) < 0.1)
            break;
        gainDb += kEffectLoudness - loudness;
        const float gain = float(std::pow(10.0, gainDb / 20.0));
        for (size_t i = 0; i < source.size(); ++i)
            levelled[i] = source[i] * gain;
        LimitPeaks(levelled, 1, kSynthRate, ceilingDb, false);
    }
    return levelled;
}

} // namespace

bool WriteEffect(const std::string& path, const std::vector<int16_t>& samples)
{
    std::vector<float> source(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        source[i] = samples[i] / 32768.0f;
    // Where the encoded file overshoots the ceiling, the peaks are held that much lower.
    double ceiling = kEffectPeakCeiling;
    for (int round = 0; round < 4; ++round)
    {
        if (!WriteOggVorbis(path, Levelled(source, ceiling), 1, kSynthRate, 0.3f))
            return false;
        const double over = EncodedTruePeak(path) - kEffectPeakCeiling;
        if (over <= 0)
            break;
        ceiling -= over + 0.2;
    }
    return true;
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
    return WriteEffect(path, samples);
}

} // namespace makeassets
