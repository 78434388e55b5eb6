// Loudness as a listener hears it (integrated loudness in LUFS, true peak in dBTP), measured by the
// loudness meter library; the asset generator sets the music's level by it and the asset pack's
// checks measure the files with the same meter.
#pragma once

#include <vector>

namespace makeassets {

struct TLoudness
{
    double integrated = -70;   // LUFS over the whole sound (gated, as a listener hears a piece)
    double maxMomentary = -70; // LUFS, the loudest 400 ms
    double truePeak = -70;     // dBTP, the peak between samples included
};

// Measures interleaved samples (-1..1) of the channels at the rate; a channel alone counts as the
// left one. Silence and sounds too short to measure give -70.
TLoudness MeasureLoudness(const std::vector<float>& samples, int channels, int rate);

} // namespace makeassets
