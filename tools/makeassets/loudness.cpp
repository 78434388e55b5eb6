#include "loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>

namespace makeassets {
namespace {

// The frames around a true peak that the meter's oversampling filter needs on either side.
constexpr size_t kPeakReach = 32;

// The true peak lies beside the loudest samples (sound limited to the rate's band overshoots its
// samples by far less than 3 dB): only the stretches around samples within 3 dB of the sample
// peak go through the meter's oversampling, which over a whole piece costs more than the rest of
// the measurement and its decoding together. Each stretch fades in and out over the filter's reach
// and is set apart from the next by silence.
double TruePeak(const std::vector<float>& samples, int channels, int rate)
{
    const size_t width = size_t(channels);
    const size_t frames = samples.size() / width;
    float samplePeak = 0;
    for (float v : samples)
        samplePeak = std::max(samplePeak, std::abs(v));
    if (samplePeak <= 0)
        return 0;
    ebur128_state* meter = ebur128_init(unsigned(channels), unsigned(rate), EBUR128_MODE_TRUE_PEAK);
    if (!meter)
        return samplePeak;
    std::vector<float> stretch;
    size_t frame = 0;
    while (frame < frames)
    {
        auto loud = [&](size_t f) {
            for (size_t c = 0; c < width; ++c)
                if (std::abs(samples[f * width + c]) >= samplePeak * 0.7f)
                    return true;
            return false;
        };
        if (!loud(frame))
        {
            ++frame;
            continue;
        }
        // The stretch runs on while loud samples follow within twice the reach.
        size_t last = frame;
        for (size_t f = frame; f < frames && f <= last + 2 * kPeakReach; ++f)
            if (loud(f))
                last = f;
        const size_t from = frame > 2 * kPeakReach ? frame - 2 * kPeakReach : 0;
        const size_t to = std::min(frames, last + 2 * kPeakReach + 1);
        stretch.assign(samples.begin() + std::ptrdiff_t(from * width), samples.begin() + std::ptrdiff_t(to * width));
        const size_t count = to - from;
        for (size_t f = 0; f < std::min(kPeakReach, count); ++f)
        {
            const float fade = 0.5f - 0.5f * std::cos(float(M_PI) * float(f) / float(kPeakReach));
            for (size_t c = 0; c < width; ++c)
            {
                stretch[f * width + c] *= fade;
                stretch[(count - 1 - f) * width + c] *= fade;
            }
        }
        stretch.resize(stretch.size() + 4 * kPeakReach * width, 0.0f);
        ebur128_add_frames_float(meter, stretch.data(), stretch.size() / width);
        frame = to;
    }
    double peak = 0;
    for (int channel = 0; channel < channels; ++channel)
    {
        double channelPeak = 0;
        if (ebur128_true_peak(meter, unsigned(channel), &channelPeak) == EBUR128_SUCCESS)
            peak = std::max(peak, channelPeak);
    }
    ebur128_destroy(&meter);
    return std::max(peak, double(samplePeak));
}

} // namespace

TLoudness MeasureLoudness(const std::vector<float>& sound, int channels, int rate)
{
    // A sound shorter than the meter's 400 ms window is heard as itself and the silence after it.
    const size_t window = size_t(rate) * 4 / 10 * size_t(channels);
    std::vector<float> padded;
    if (sound.size() < window)
    {
        padded = sound;
        padded.resize(window);
    }
    const std::vector<float>& samples = padded.empty() ? sound : padded;
    TLoudness out;
    ebur128_state* meter = ebur128_init(unsigned(channels), unsigned(rate), EBUR128_MODE_I | EBUR128_MODE_M);
    if (!meter)
        return out;
    const size_t frames = samples.size() / size_t(channels);
    // The momentary loudness is read every 100 ms, the step of the meter's overlapping blocks.
    const size_t step = size_t(rate) / 10;
    for (size_t done = 0; done < frames; done += step)
    {
        const size_t n = std::min(step, frames - done);
        ebur128_add_frames_float(meter, samples.data() + done * size_t(channels), n);
        double momentary = -HUGE_VAL;
        if (done + n >= size_t(rate) * 4 / 10 && ebur128_loudness_momentary(meter, &momentary) == EBUR128_SUCCESS &&
            std::isfinite(momentary))
            out.maxMomentary = std::max(out.maxMomentary, momentary);
    }
    double integrated = -HUGE_VAL;
    if (ebur128_loudness_global(meter, &integrated) == EBUR128_SUCCESS && std::isfinite(integrated))
        out.integrated = integrated;
    ebur128_destroy(&meter);
    const double peak = TruePeak(samples, channels, rate);
    if (peak > 0)
        out.truePeak = std::max(-70.0, 20 * std::log10(peak));
    return out;
}

} // namespace makeassets
