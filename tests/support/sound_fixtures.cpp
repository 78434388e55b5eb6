/*
 * Builds sound data in memory and measures what comes back from playing or decoding it.
 * Interleaved PCM goes either through libvorbis into Ogg pages, or block by block through an IMA4
 * encoder into packets that are then wrapped in a CAF header. Registered files share one static
 * map, which owns the bytes handed to the file layer until they are unregistered. The remaining
 * functions compare sample runs and read 16-bit wave files back into PCM.
 */
#include "support/sound_fixtures.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "core/sound/ima4_decoder.h"
#include "ox/file.h"

namespace VT51::Testing {

std::vector<int16_t> MakeSine(int rate, int channels, double seconds, double frequency, double amplitude,
                              double channelFrequencyStep)
{
    // A fraction of a frame is cut off. The amplitude must stay within 32767 for the samples to
    // fit 16 bits.
    size_t frames = size_t(seconds * rate);
    std::vector<int16_t> pcm(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
        {
            double f = frequency + c * channelFrequencyStep;
            pcm[i * channels + c] = int16_t(std::lround(amplitude * std::sin(2.0 * M_PI * f * double(i) / rate)));
        }
    return pcm;
}

namespace {

void AppendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

// Runs after each vorbis_analysis_wrote and takes every block the encoder has ready. Pageout
// yields only pages libogg considers full, so a remainder stays in the stream for the caller's
// final flush.
void DrainBlocks(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::string& out)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1)
    {
        // The packet argument is null because packets come out of the bitrate calls that follow.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet))
        {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page))
                AppendPage(out, page);
        }
    }
}

} // namespace

std::string EncodeOgg(const std::vector<int16_t>& pcm, int channels, int rate, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
    {
        // Only info has been set up at this point, so it is all there is to clear.
        vorbis_info_clear(&info);
        return std::string();
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5EED);

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flush rather than pageout: it forces the headers out even on a part-filled page, so that
    // audio starts on a fresh page, as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);

    const size_t frames = pcm.size() / size_t(channels);
    for (size_t done = 0; done < frames;)
    {
        // 2500 frames go in as 1024, 1024 and 452. The encoder wants one float array per channel,
        // so samples are de-interleaved and scaled, -32768 becoming -1.0.
        size_t n = std::min<size_t>(1024, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = pcm[(done + i) * channels + c] / 32768.0f;
        vorbis_analysis_wrote(&dsp, int(n));
        DrainBlocks(dsp, block, stream, out);
        done += n;
    }
    // Writing zero frames marks the end of the stream; the encoder then releases its last blocks,
    // which need one more drain.
    vorbis_analysis_wrote(&dsp, 0);
    DrainBlocks(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);

    // Cleared in reverse order of set-up, since the block refers to the dsp state and that to
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

namespace {

// One channel's block: the header predictor is the first sample with its low 7 bits cleared,
// so the decoder starts exactly where the encoder does.
void EncodeBlock(const int16_t* samples, int stride, int& index, uint8_t* block)
{
    // Sample 1000 (0x03E8) gives 896 (0x0380), and with index 5 the header is 0x0385. The cast to
    // int16_t keeps the sign, so -1 becomes -128.
    int predictor = int16_t(uint16_t(samples[0]) & 0xFF80);
    uint16_t header = uint16_t(uint16_t(int16_t(predictor)) & 0xFF80) | uint16_t(index & 0x7F);
    block[0] = uint8_t(header >> 8);
    block[1] = uint8_t(header & 0xFF);
    // The codes are ORed in below, two to a byte, so the bytes must start at zero.
    std::memset(block + 2, 0, 32);
    for (uint32_t i = 0; i < oxIma4::kSamplesPerBlock; ++i)
    {
        int step = oxIma4::kStepTable[index];
        int diff = samples[i * stride] - predictor;
        int code = 0;
        if (diff < 0)
        {
            code = 8;
            diff = -diff;
        }
        // With step 16 and diff 21, bit 4 is set and leaves 5; 5 is below 8 but not below 4, so
        // the code is 5. The decoder's sum is then 2 + 16 + 4 = 22, and the predictor moves by
        // that, not by 21, so errors don't build up.
        if (diff >= step)
        {
            code |= 4;
            diff -= step;
        }
        if (diff >= step / 2)
        {
            code |= 2;
            diff -= step / 2;
        }
        if (diff >= step / 4)
            code |= 1;
        // Track the decoder exactly.
        int difference = step >> 3;
        if (code & 4)
            difference += step;
        if (code & 2)
            difference += step >> 1;
        if (code & 1)
            difference += step >> 2;
        predictor = std::clamp(predictor + ((code & 8) ? -difference : difference), -32768, 32767);
        // The clamp keeps the index inside the step table. It is the caller's variable, so the
        // channel's next block continues from it.
        index = std::clamp(index + oxIma4::kIndexTable[code], 0, 88);
        // The even sample takes the low half of the byte: codes 5 and 12 make 0xC5.
        block[2 + i / 2] |= uint8_t((i & 1) ? code << 4 : code);
    }
}

} // namespace

std::string EncodeIma4Packets(const std::vector<int16_t>& pcm, int channels)
{
    const size_t frames = pcm.size() / size_t(channels);
    // Rounds up: 65 frames need 2 packets, no frames need none.
    const size_t packets = (frames + oxIma4::kSamplesPerBlock - 1) / oxIma4::kSamplesPerBlock;
    std::vector<int16_t> padded(packets * oxIma4::kSamplesPerBlock * size_t(channels), 0);
    std::copy(pcm.begin(), pcm.begin() + long(frames * size_t(channels)), padded.begin());
    std::string out(packets * oxIma4::kBytesPerBlock * size_t(channels), '\0');
    std::vector<int> index(size_t(channels), 0);
    for (size_t p = 0; p < packets; ++p)
        for (int c = 0; c < channels; ++c)
        {
            const int16_t* start = padded.data() + p * oxIma4::kSamplesPerBlock * channels + c;
            // Channels' blocks alternate within a packet: in stereo, the second channel of packet
            // 1 starts at byte (1 * 2 + 1) * 34 = 102.
            auto* block = reinterpret_cast<uint8_t*>(&out[(p * channels + size_t(c)) * oxIma4::kBytesPerBlock]);
            EncodeBlock(start, channels, index[size_t(c)], block);
        }
    return out;
}

namespace {

// Most significant byte first, as CAF stores its numbers.
void Put32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((v >> shift) & 0xFF));
}

void Put64(std::string& out, uint64_t v)
{
    Put32(out, uint32_t(v >> 32));
    Put32(out, uint32_t(v));
}

} // namespace

std::string MakeCafFile(const std::string& packets, int channels, double rate, bool openSizedData)
{
    std::string out = "caff";
    // The explicit length is needed because the literal begins with a zero byte, which would
    // otherwise end it.
    out += std::string("\x00\x01\x00\x00", 4);
    out += "desc";
    // The chunk's size must match the fields after it: 8 bytes of rate and six 32-bit values.
    Put64(out, 32);
    uint64_t rateBits;
    std::memcpy(&rateBits, &rate, sizeof(rate));
    Put64(out, rateBits);
    Put32(out, 0x696D6134); // 'ima4'
    Put32(out, 0);
    Put32(out, uint32_t(34 * channels));
    Put32(out, 64);
    Put32(out, uint32_t(channels));
    Put32(out, 0);
    out += "data";
    // The 4 extra bytes are the edit count, which belongs to the chunk: 68 bytes of packets give a
    // size of 72.
    Put64(out, openSizedData ? ~uint64_t(0) : uint64_t(packets.size() + 4));
    Put32(out, 0); // edit count
    out += packets;
    return out;
}

namespace {

// Map entries don't move when others are added, so pointers into one file's bytes outlast further
// registrations.
std::map<std::string, std::string>& SoundFiles()
{
    static std::map<std::string, std::string> files;
    return files;
}

} // namespace

void RegisterSoundFile(const std::string& name, const std::string& bytes)
{
    std::string& stored = SoundFiles()[name];
    stored = bytes;
    TFile::AddMemoryFile(str(name.c_str()), stored.data(), unsigned(stored.size()));
}

void UnregisterSoundFiles()
{
    // Goes through the names before the map is cleared, while names and bytes still exist.
    for (const auto& [name, bytes] : SoundFiles())
        TFile::AddMemoryFile(str(name.c_str()), nullptr, 0);
    SoundFiles().clear();
}

double Correlation(const int16_t* a, const int16_t* b, size_t count)
{
    if (count == 0)
        return 0.0;
    // Taking the means off makes a constant offset irrelevant; a louder copy still gives 1 and an
    // inverted one -1.
    double meanA = 0, meanB = 0;
    for (size_t i = 0; i < count; ++i)
    {
        meanA += a[i];
        meanB += b[i];
    }
    meanA /= double(count);
    meanB /= double(count);
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < count; ++i)
    {
        double x = a[i] - meanA, y = b[i] - meanB;
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// A sine of amplitude 12000 over whole periods gives about 8485.
double Rms(const int16_t* samples, size_t count)
{
    if (count == 0)
        return 0.0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(count));
}

bool ReadWaveFile(const std::string& path, std::vector<int16_t>& samples, int& channels, int& rate)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that can't be opened leaves bytes empty and fails here too.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    // The uint8_t casts stop bytes from 0x80 up from being sign-extended: 0x44 0xAC reads as
    // 44100.
    auto le16 = [&](size_t at) { return uint32_t(uint8_t(bytes[at])) | (uint32_t(uint8_t(bytes[at + 1])) << 8); };
    auto le32 = [&](size_t at) { return le16(at) | (le16(at + 2) << 16); };
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        std::string id = bytes.substr(at, 4);
        size_t size = le32(at + 4);
        size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size())
        {
            // These outputs are set before the format is accepted, so they may have changed even
            // when the result is false.
            channels = int(le16(body + 2));
            rate = int(le32(body + 4));
            if (le16(body + 14) != 16)
                return false;
            haveFormat = true;
        }
        else if (id == "data" && haveFormat)
        {
            // A data size reaching past the end of the file is cut to the bytes present, and an
            // odd last byte is dropped.
            size_t end = std::min(bytes.size(), body + size);
            samples.resize((end - body) / 2);
            std::memcpy(samples.data(), bytes.data() + body, samples.size() * 2);
            return true;
        }
        // Chunks are padded to an even length: one of size 5 moves on by 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);
    }
    return false;
}

} // namespace VT51::Testing
