/*
 * Works out one gain per frame in several passes and multiplies the samples by it in place. Each
 * over-loud frame's need is spread over its neighbours, averaged into a ramp, then held back by a
 * slow release.
 */
#include "peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace makeassets {

void LimitPeaks(std::vector<float>& samples, int channels, int rate, double ceilingDb, bool loop)
{
    const size_t width = size_t(channels);
    const size_t frames = samples.size() / width;
    // A ceiling of -1 dB gives 10^(-1.7/20), about 0.822.
    const float ceiling = float(std::pow(10.0, (ceilingDb - 0.7) / 20.0));
    std::vector<float> need(frames, 1.0f);
    bool any = false;
    for (size_t i = 0; i < frames; ++i)
    {
        float peak = 0;
        for (size_t c = 0; c < width; ++c)
            peak = std::max(peak, std::abs(samples[i * width + c]));
        if (peak > ceiling)
            need[i] = ceiling / peak, any = true;
    }
    if (!any || frames == 0)
        return;
    // A frame's place the reach before or after another: around the loop, or held at the ends.
    const long count = long(frames);
    // The second modulo handles negative places: -1 in a loop of 100 frames becomes 99.
    auto at = [&](long i) { return size_t(loop ? ((i % count) + count) % count : std::clamp(i, 0L, count - 1)); };
    const long reach = long(rate) * 3 / 1000;
    std::vector<float> lowest(frames, 1.0f);
    for (long i = 0; i < count; ++i)
        if (need[size_t(i)] < 1.0f)
            for (long k = -reach; k <= reach; ++k)
                lowest[at(i + k)] = std::min(lowest[at(i + k)], need[size_t(i)]);
    // Averaging over the reach keeps the gain at each peak at or below what the peak needs.
    std::vector<float> gain(frames);
    double sum = 0;
    for (long k = -reach; k <= reach; ++k)
        sum += lowest[at(k)];
    for (long i = 0; i < count; ++i)
    {
        gain[size_t(i)] = float(sum / double(2 * reach + 1));
        // Slides the window one frame on instead of summing it afresh; at 32000 Hz it spans 193
        // frames.
        sum += lowest[at(i + reach + 1)] - lowest[at(i - reach)];
    }
    // The gain rises by at most this much per frame: from 0.8 back to 1 takes about 20 ms.
    const float release = 1.0f / float(rate / 10);
    float held = 1.0f;
    // A loop's first lap writes nothing; it only carries the release from the end into the start.
    for (int lap = loop ? 0 : 1; lap < 2; ++lap)
        for (size_t i = 0; i < frames; ++i)
        {
            held = std::min(gain[i], held + release);
            if (lap == 1)
                gain[i] = held;
        }
    for (size_t i = 0; i < frames; ++i)
        for (size_t c = 0; c < width; ++c)
            samples[i * width + c] *= gain[i];
}

} // namespace makeassets
