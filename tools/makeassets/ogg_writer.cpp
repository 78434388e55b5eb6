/*
 * Encodes samples with libvorbis at a variable bitrate and wraps the packets in a single Ogg
 * stream. The 16-bit overload scales its input and hands it to the float one, which writes the
 * headers, feeds the sound in small chunks and drains the encoder after each. The encoder's states
 * are set up in order of dependence and cleared in reverse.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace makeassets {

namespace {

void WritePage(std::FILE* file, const ogg_page& page)
{
    std::fwrite(page.header, 1, size_t(page.header_len), file);
    std::fwrite(page.body, 1, size_t(page.body_len), file);
}

// Moves every finished block into the stream and writes the pages it completes.
void Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::FILE* file)
{
    while (vorbis_analysis_blockout(&dsp, &block) == 1)
    {
        // No packet is taken here: the block goes through the bitrate manager, which hands the
        // packets out below.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet))
        {
            ogg_stream_packetin(&stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&stream, &page))
                WritePage(file, page);
        }
    }
}

} // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<int16_t>& samples, int rate, float quality)
{
    std::vector<float> values(samples.size());
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    for (size_t i = 0; i < samples.size(); ++i)
        values[i] = samples[i] / 32768.0f;
    return WriteOggVorbis(path, values, 1, rate, quality);
}

bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, int rate, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // The channel check also protects the division into frames further down. The encoder is asked
    // before the file is opened, so refused settings leave an existing file untouched.
    if (channels < 1 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
    {
        vorbis_info_clear(&info);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the header pages out even when not full, because Vorbis requires the audio
    // to begin on a fresh page.
    while (ogg_stream_flush(&stream, &page))
        WritePage(file, page);

    // Samples left over from an incomplete last frame are dropped: 5 stereo samples make 2 frames.
    const size_t frames = samples.size() / size_t(channels);
    for (size_t done = 0; done < frames;)
    {
        // 2500 frames go in as 1024, 1024 and 452.
        const size_t n = std::min<size_t>(1024, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        for (size_t i = 0; i < n; ++i)
            for (int channel = 0; channel < channels; ++channel)
                buffer[channel][i] = samples[(done + i) * size_t(channels) + size_t(channel)];
        vorbis_analysis_wrote(&dsp, int(n));
        Drain(dsp, block, stream, file);
        done += n;
    }
    // Needed even for empty input: it lets the encoder finish its last blocks and mark the final
    // packet.
    vorbis_analysis_wrote(&dsp, 0); // end of stream
    Drain(dsp, block, stream, file);
    while (ogg_stream_flush(&stream, &page))
        WritePage(file, page);

    // The block refers to the dsp state and that to the info, so the info goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0;
}

} // namespace makeassets
