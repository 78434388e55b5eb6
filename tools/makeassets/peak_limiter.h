// Rides a sound's gain down over the few peaks that would pass a ceiling: the gain falls over
// 3 ms before a peak and comes back over 100 ms after it, the same on every channel.
#pragma once

#include <vector>

namespace makeassets {

// Interleaved samples of the channels at the rate. A loop is taken to run from its end into its
// start, so the gain is the same on both sides of the loop point. The ceiling is in dBFS; the
// samples are kept 0.7 dB below it, which leaves room for the peaks between samples.
void LimitPeaks(std::vector<float>& samples, int channels, int rate, double ceilingDb, bool loop);

} // namespace makeassets
