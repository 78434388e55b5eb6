// Data sources: the fixture files decode to their length, rate, channels and samples; the
// factory's name resolution; Ogg in-memory and streamed forms; damaged input.
#include <cstring>

#include "core/sound/ima4_decoder.h"
#include "ox/file.h"
#include "ox/platform.h"
#include "sound_test_support.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

using Testing::Correlation;

// Opens fixture and hand-made files through the sound factory and compares what the returned
// source reads back with the PCM the files were encoded from. A streaming flag and a platform
// setting decide which kind of source the factory builds, so several tests run both forms and use
// casts to see which class they got. The setting is shared by the process, so it must be in place
// before a source is created and is put back to "0" afterwards. Read positions and raw lengths
// count bytes, while the PCM vectors count 16-bit samples.
class DataSourceTest : public SoundFilesTest
{
};

TEST_F(DataSourceTest, FixturesDecodeToTheirFormatLengthAndSamples)
{
    for (const TSoundFixtureSpec& spec : FixtureSpecs())
    {
        for (bool streaming : {true, false})
        {
            SCOPED_TRACE(spec.name + (streaming ? " streamed" : " in memory"));
            TSoundDataSourcePtr source = TSoundDataSourceFactory::Create(spec.name.c_str(), streaming);
            ASSERT_TRUE(source);
            std::vector<int16_t> reference = FixturePcm(spec);
            // The PCM is interleaved, so a frame is one sample of each channel. For a padded file,
            // 11025 frames become (11025 + 63) / 64 = 173 packets, or 11072 frames.
            size_t frames = reference.size() / size_t(spec.channels);
            // IMA4 fills its last packet of 64 frames with silence.
            size_t expectedFrames = spec.ima4 ? (frames + 63) / 64 * 64 : frames;

            EXPECT_EQ(source->GetChannels(), spec.channels);
            EXPECT_EQ(source->GetBitRate(), spec.rate);
            // Two bytes per sample: the raw length is that of the decoded sound, padding included,
            // and not the size of the compressed file.
            EXPECT_EQ(source->GetRawLength(), expectedFrames * size_t(spec.channels) * 2);
            EXPECT_NEAR(source->GetSeconds(), double(expectedFrames) / spec.rate, 0.001);

            std::vector<int16_t> decoded = ReadAll(*source);
            ASSERT_EQ(decoded.size(), expectedFrames * size_t(spec.channels));
            // Per channel, so a channel mix-up or a mono decode of stereo data shows.
            for (int c = 0; c < spec.channels; ++c)
            {
                std::vector<int16_t> want, got;
                // Stops at the original frame count, so the silence that pads an IMA4 file is left
                // out of the comparison.
                for (size_t i = 0; i < frames; ++i)
                {
                    want.push_back(reference[i * spec.channels + c]);
                    got.push_back(decoded[i * spec.channels + c]);
                }
                // The codecs are lossy, so samples cannot be compared for equality; a high
                // correlation still fails on swapped channels, shifted data or noise.
                EXPECT_GT(Correlation(want.data(), got.data(), frames), 0.97) << "channel " << c;
            }
        }
    }
}

TEST_F(DataSourceTest, InMemoryOggBelowTwoSecondsIsDecodedOnceAndLongerStaysCompressed)
{
    struct Case
    {
        const char* name;
        bool streaming;
        bool keepUncompressed;
        // Whether a TMemDataSource is expected. The cases show that streaming keeps a short Ogg
        // compressed, that the setting overrides the length limit for a long one, and that a CAF
        // file is not turned into a memory source even with the setting on.
        bool decodedInMemory;
    } cases[] = {
        {"sounds/short_mono.ogg", false, false, true}, {"sounds/long_mono.ogg", false, false, false},
        {"sounds/long_mono.ogg", false, true, true},   {"sounds/short_mono.ogg", true, false, false},
        {"sounds/blip.caf", false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set before Create, because the choice between decoding whole and keeping the decoder is
        // made while the source is built.
        TPlatform::SetConfig(TPlatform::kKeepOGGUncompressed, c.keepUncompressed ? "1" : "0");
        TSoundDataSourcePtr source = TSoundDataSourceFactory::Create(c.name, c.streaming);
        ASSERT_TRUE(source);
        EXPECT_EQ(dynamic_cast<TMemDataSource*>(source.get()) != nullptr, c.decodedInMemory);
    }
    TPlatform::SetConfig(TPlatform::kKeepOGGUncompressed, "0");
}

TEST_F(DataSourceTest, FindSoundFileAndCreateResolveNames)
{
    // One stem with three candidates, .caf, .ogg and no extension, shows the order of preference;
    // "sfx/only" has a single candidate that needs the probe.
    Testing::RegisterSoundFile("sfx/both.caf", Testing::EncodeCafIma4(Testing::MakeSine(22050, 1, 0.1, 300), 1, 22050));
    Testing::RegisterSoundFile("sfx/both.ogg", Testing::EncodeOgg(Testing::MakeSine(22050, 1, 0.1, 300), 1, 22050));
    Testing::RegisterSoundFile("sfx/both", Testing::EncodeOgg(Testing::MakeSine(22050, 1, 0.1, 300), 1, 22050));
    Testing::RegisterSoundFile("sfx/only.ogg", Testing::EncodeOgg(Testing::MakeSine(22050, 1, 0.1, 300), 1, 22050));

    EXPECT_EQ(TSoundDataSourceFactory::FindSoundFile("sfx/both"), str("sfx/both"));
    EXPECT_EQ(TSoundDataSourceFactory::FindSoundFile("sfx/only"), str("sfx/only.ogg"));
    EXPECT_EQ(TSoundDataSourceFactory::FindSoundFile("sfx/missing"), str());
    // Registering null data of zero size takes the exact name out of the running, so the look-up
    // must fall back to the extensions, where .caf wins over .ogg.
    TFile::AddMemoryFile("sfx/both", nullptr, 0);
    EXPECT_EQ(TSoundDataSourceFactory::FindSoundFile("sfx/both"), str("sfx/both.caf"));

    // A dot that belongs to a folder is no extension: the probe finds the Ogg file beside it.
    Testing::RegisterSoundFile("v1.2/tone.ogg", Testing::EncodeOgg(Testing::MakeSine(22050, 1, 0.1, 300), 1, 22050));
    EXPECT_TRUE(TSoundDataSourceFactory::Create("v1.2/tone", true));
    EXPECT_FALSE(TSoundDataSourceFactory::Create("v1.2/none", true));
    // A name that already has an extension is taken as it is: sfx/only.ogg exists, yet asking for
    // .wav does not lead to it.
    EXPECT_FALSE(TSoundDataSourceFactory::Create("sfx/only.wav", true));
}

TEST_F(DataSourceTest, ReadsAtTheEndAndRestartsFromTheStart)
{
    for (bool streaming : {true, false})
    {
        TSoundDataSourcePtr source = TSoundDataSourceFactory::Create("sounds/short_mono.ogg", streaming);
        ASSERT_TRUE(source);
        std::vector<int16_t> first = ReadAll(*source, 4096);
        uint32_t end = uint32_t(source->GetRawLength());
        uint8_t byte[4];
        // A read exactly at the end answers zero bytes, which is how a reader learns that the
        // sound is over. The pass after it must start again from byte 0 and give identical
        // samples, as a looping sound needs.
        EXPECT_EQ(source->Read(byte, end, 4), 0u);
        std::vector<int16_t> again = ReadAll(*source, 4096);
        EXPECT_EQ(first, again);
    }
}

TEST_F(DataSourceTest, OggReadPastTheEndAnswersNothing)
{
    // long_mono stays an Ogg source in memory too, so both forms seek in the decoder.
    for (bool streaming : {true, false})
    {
        SCOPED_TRACE(streaming ? "streamed" : "in memory");
        TSoundDataSourcePtr source = TSoundDataSourceFactory::Create("sounds/long_mono.ogg", streaming);
        ASSERT_TRUE(dynamic_cast<TOggDataSource*>(source.get()));
        const uint32_t end = uint32_t(source->GetRawLength());
        std::vector<uint8_t> buffer(4096);
        // A good read from the middle first, so the decoder holds a valid position that a failed
        // seek could wrongly go on reading from.
        ASSERT_EQ(source->Read(buffer.data(), end / 2, 4096), 4096u);
        // The first position comes twice on purpose: the second read asks for the same place right
        // after a failed seek and must not take the decoder to be there already.
        for (uint32_t position : {end + 2, end + 2, end + 4096, end * 2})
            EXPECT_EQ(source->Read(buffer.data(), position, 4096), 0u) << "byte " << position << " of " << end;
        // Only 100 bytes, or 50 mono samples, are left here, so the request for 4096 is cut short.
        EXPECT_EQ(source->Read(buffer.data(), end - 100, 4096), 100u) << "the source reads again after a failed seek";
    }
}

// Builds a damaged copy of an Ogg file: one byte of a page in the middle flipped, so the page
// fails its checksum and the decoder meets a hole.
std::string DamagedOgg(const std::string& good)
{
    std::string bad = good;
    // Searching from the half-way point leaves good pages in front of the damage. The page found
    // must have more than 40 bytes left; without any page the copy stays undamaged.
    size_t page = bad.find("OggS", bad.size() / 2);
    if (page != std::string::npos)
        bad[page + 40] = char(bad[page + 40] ^ 0x5A);
    // Byte 40 lies beyond the 27-byte fixed part of the page header, so the "OggS" mark survives
    // and only the checksum fails. XOR with a non-zero value is sure to change the byte.
    return bad;
}

TEST_F(DataSourceTest, DamagedOggStopsAtTheDamageInsteadOfCountingErrorsAsSound)
{
    // Long and rich enough to span many pages, so the damage lies between good ones.
    std::vector<int16_t> pcm = Testing::MakeSine(22050, 1, 8.0, 440);
    std::string good = Testing::EncodeOgg(pcm, 1, 22050, 1.0f);
    Testing::RegisterSoundFile("sounds/damaged.ogg", DamagedOgg(good));
    Testing::TDebugCapture capture;
    for (bool streaming : {true, false})
    {
        SCOPED_TRACE(streaming ? "streamed" : "in memory (decoded whole)");
        // Eight seconds is over the limit for decoding at load, so the in-memory round needs the
        // setting to get a TMemDataSource.
        TPlatform::SetConfig(TPlatform::kKeepOGGUncompressed, streaming ? "0" : "1");
        TSoundDataSourcePtr source = TSoundDataSourceFactory::Create("sounds/damaged.ogg", streaming);
        ASSERT_TRUE(source);
        EXPECT_EQ(dynamic_cast<TMemDataSource*>(source.get()) != nullptr, !streaming);
        std::vector<int16_t> decoded = ReadAll(*source);
        // Of the 8 * 22050 = 176400 samples, more than 44100 must arrive but not all of them: the
        // good part is kept and the rest is not made up.
        EXPECT_GT(decoded.size(), pcm.size() / 4);
        EXPECT_LT(decoded.size(), pcm.size());
        // What came before the damage is the real sound.
        EXPECT_GT(Correlation(pcm.data(), decoded.data(), decoded.size()), 0.97);
        if (!streaming)
        {
            // The decoded block holds only what came, and the length says so.
            EXPECT_EQ(source->GetRawLength(), decoded.size() * 2);
            EXPECT_NEAR(source->GetSeconds(), double(decoded.size()) / 22050, 0.001);
        }
    }
    TPlatform::SetConfig(TPlatform::kKeepOGGUncompressed, "0");
    // The capture spans both rounds, so this asks for the message at least once, not once per
    // form.
    EXPECT_TRUE(capture.Contains("OGG decode error"));
}

TEST_F(DataSourceTest, FilesThatAreNotSoundFailWithTheirMessages)
{
    Testing::RegisterSoundFile("sounds/text.ogg", "this is not an ogg stream at all, just text");
    Testing::RegisterSoundFile("sounds/text.caf", "caff but not really");
    // One capture collects the messages of all three failures; each text looked for differs, so an
    // earlier failure cannot satisfy a later check.
    Testing::TDebugCapture capture;
    EXPECT_FALSE(TSoundDataSourceFactory::Create("sounds/text.ogg", true));
    EXPECT_TRUE(capture.Contains("OGG file could not be opened"));
    EXPECT_FALSE(TSoundDataSourceFactory::Create("sounds/text.caf", true));
    EXPECT_TRUE(capture.Contains("Error opening .ima4 file: sounds/text.caf"));
    EXPECT_FALSE(TSoundDataSourceFactory::Create("sounds/none.caf", true));
    EXPECT_TRUE(capture.Contains("sounds/none.caf"));
}

} // namespace
} // namespace VT51::test
