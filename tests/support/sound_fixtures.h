// Sound fixtures made on the fly: sine PCM, Ogg Vorbis files (through the reference encoder
// library), CAF files of IMA4 packets (with an encoder of our own), registration as in-memory
// files of the file layer, and a reader of the wave files the audio library's file output writes.
// No test framework here: the benchmarks use it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VT51::Testing {

// Interleaved 16-bit samples of a sine (the same tone on every channel, unless
// channelFrequencyStep shifts each further channel's frequency by that many Hz).
std::vector<int16_t> MakeSine(int rate, int channels, double seconds, double frequency, double amplitude = 12000.0,
                              double channelFrequencyStep = 0.0);

// An Ogg Vorbis file of the interleaved samples; empty when the encoder refuses the format.
std::string EncodeOgg(const std::vector<int16_t>& pcm, int channels, int rate, float quality = 0.5f);

// IMA4 packets (34 bytes per channel, 64 frames each) of the interleaved samples; the last packet
// is padded with silence. Every block header carries the predictor and step index it starts from.
std::string EncodeIma4Packets(const std::vector<int16_t>& pcm, int channels);
// A CAF file around IMA4 packets; openSizedData writes the data chunk's size as -1.
std::string MakeCafFile(const std::string& packets, int channels, double rate, bool openSizedData = false);
inline std::string EncodeCafIma4(const std::vector<int16_t>& pcm, int channels, int rate)
{
    return MakeCafFile(EncodeIma4Packets(pcm, channels), channels, rate);
}

// Registers the bytes as an in-memory file of the file layer under the name (the bytes are kept
// until UnregisterSoundFiles).
void RegisterSoundFile(const std::string& name, const std::string& bytes);
void UnregisterSoundFiles();

// Pearson correlation of two sample runs over their common length (0 when either is flat).
double Correlation(const int16_t* a, const int16_t* b, size_t count);
// Root mean square of samples.
double Rms(const int16_t* samples, size_t count);

// The samples of a 16-bit PCM wave file (plain or extensible header); false when unreadable.
bool ReadWaveFile(const std::string& path, std::vector<int16_t>& samples, int& channels, int& rate);

} // namespace VT51::Testing
