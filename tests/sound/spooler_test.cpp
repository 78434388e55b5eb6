// The fill of one playback block from the queue of sources: loops, chains, format changes and
// sources with nothing in them.
#include <cstring>

#include "core/sound/sound_spooler.h"
#include "sound_test_support.h"

namespace VT51::test {
namespace {

// A source of a counting pattern (sample i of the source holds base + i).
class TPatternSource : public TSoundDataSource
{
public:
    TPatternSource(uint32_t bytes, int32_t channels, int32_t rate, int16_t base)
        : mBytes(bytes), mChannels(channels), mRate(rate), mBase(base)
    {
    }
    // Stateless apart from the read counter: the samples depend on the position alone, so
    // rereading from 0 gives the same pattern again. With base 100, a read at byte 8 starts with
    // sample 104.
    uint32_t Read(void* buffer, uint32_t position, uint32_t count) override
    {
        ++reads;
        // Must come before the subtraction below, which would wrap around for a position past the
        // end. It also makes a source of 0 bytes return 0 at once.
        if (position >= mBytes)
            return 0;
        uint32_t n = std::min(count, mBytes - position);
        auto* out = static_cast<int16_t*>(buffer);
        for (uint32_t i = 0; i < n / 2; ++i)
            out[i] = int16_t(mBase + (position / 2 + i));
        return n;
    }
    uint64_t GetRawLength() override { return mBytes; }
    int32_t GetBitRate() override { return mRate; }
    int32_t GetChannels() override { return mChannels; }
    // Two bytes per sample and channel: 20 bytes of mono at 22050 Hz last 20 / 44100 s. The rate
    // check avoids a division by zero.
    double GetSeconds() override { return mRate ? double(mBytes) / (2.0 * mChannels * mRate) : 0.0; }

    // Public so that a test can check how often the spooler came back to a source.
    int reads = 0;

private:
    uint32_t mBytes;
    int32_t mChannels, mRate;
    int16_t mBase;
};

std::shared_ptr<TPatternSource> Pattern(uint32_t bytes, int32_t channels = 1, int32_t rate = 22050, int16_t base = 0)
{
    return std::make_shared<TPatternSource>(bytes, channels, rate, base);
}

struct Fill
{
    std::vector<int16_t> samples;
    uint32_t filled = 0;
    bool sourcesLeft = false;
    TSoundSpooler::TFillFormat format;
};

// Asks the spooler for one block and keeps all of it, including the part after the filled bytes,
// so tests can check the padding too. The count is in bytes and has to be even.
Fill FillOnce(TSoundSpooler& spooler, uint32_t count, bool loop)
{
    Fill f;
    // The filler makes untouched bytes visible: a sample the spooler never wrote would read as
    // -4370, neither silence nor a pattern value used here.
    std::vector<uint8_t> buffer(count, 0xEE);
    f.sourcesLeft = spooler.StreamToBuffer(count, buffer.data(), f.filled, loop, &f.format);
    f.samples.assign(reinterpret_cast<int16_t*>(buffer.data()), reinterpret_cast<int16_t*>(buffer.data() + count));
    return f;
}

TEST(SpoolerTest, ShortLoopingSourceRepeatsToFillTheBlock)
{
    TSoundSpooler spooler(Pattern(20), nullptr);
    Fill f = FillOnce(spooler, 64, true);
    EXPECT_EQ(f.filled, 64u);
    EXPECT_TRUE(f.sourcesLeft);
    // 20 bytes are 10 samples and the block holds 32, so the source plays three times in full and
    // then gives its first two samples again.
    for (size_t i = 0; i < f.samples.size(); ++i)
        EXPECT_EQ(f.samples[i], int16_t(i % 10)) << i;
}

TEST(SpoolerTest, ChainedSourceOfTheSameFormatFollowsInTheSameBlock)
{
    TSoundSpooler spooler(Pattern(20, 1, 22050, 0), nullptr);
    spooler.AddDataSource(Pattern(20, 1, 22050, 100), nullptr);
    Fill f = FillOnce(spooler, 64, false);
    // Both sources fit, 20 + 20 of 64 bytes, and without looping the queue is then empty, so no
    // sources are left.
    EXPECT_EQ(f.filled, 40u);
    EXPECT_FALSE(f.sourcesLeft);
    EXPECT_EQ(f.samples[9], 9);
    // Sample 9 is the last of the first source and sample 10 the first of the second, so there is
    // no gap at the join.
    EXPECT_EQ(f.samples[10], 100);
    EXPECT_EQ(f.samples[20], 0); // the rest of the block is silence
    // The played length adds up over the chain: two sources of 20 / 44100 s each.
    EXPECT_EQ(spooler.GetPlayedLength(), float(20.0 / (2 * 22050) * 2));
}

TEST(SpoolerTest, FormatChangeEndsTheBlockAndTheNextBlockCarriesTheNewFormat)
{
    struct Case
    {
        const char* what;
        int32_t channels, rate;
    } cases[] = {{"rate", 1, 44100}, {"channels", 2, 22050}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TSoundSpooler spooler(Pattern(20, 1, 22050, 0), nullptr);
        spooler.AddDataSource(Pattern(40, c.channels, c.rate, 100), nullptr);
        Fill first = FillOnce(spooler, 64, false);
        // A block has a single format, so the fill stops after the first source's 20 bytes
        // although 44 more would fit. The other source stays queued, which is why sources are
        // still left.
        EXPECT_EQ(first.filled, 20u);
        EXPECT_EQ(first.format.channels, 1);
        EXPECT_EQ(first.format.rate, 22050);
        EXPECT_TRUE(first.sourcesLeft);
        Fill second = FillOnce(spooler, 64, false);
        EXPECT_EQ(second.filled, 40u);
        EXPECT_EQ(second.format.channels, c.channels);
        EXPECT_EQ(second.format.rate, c.rate);
        // The second source starts with its first sample, so nothing of it was consumed while the
        // first block was being ended.
        EXPECT_EQ(second.samples[0], 100);
    }
}

TEST(SpoolerTest, EmptySourcesEndInsteadOfSpinning)
{
    // Looping over nothing, alone and in front of a real source.
    auto empty = Pattern(0);
    TSoundSpooler alone(empty, nullptr);
    Fill f = FillOnce(alone, 64, true);
    EXPECT_EQ(f.filled, 0u);
    EXPECT_FALSE(f.sourcesLeft);
    // Either no read at all or a single one that returns 0 is accepted; more would mean the loop
    // retried an empty source.
    EXPECT_LE(empty->reads, 1);

    // The empty source has a different format on purpose: the block must report the format of the
    // source that really supplied samples.
    TSoundSpooler chained(Pattern(0, 2, 44100), nullptr);
    chained.AddDataSource(Pattern(8, 1, 22050, 7), nullptr);
    Fill g = FillOnce(chained, 64, true);
    EXPECT_EQ(g.filled, 64u); // the real source loops
    EXPECT_EQ(g.format.channels, 1);
    EXPECT_EQ(g.format.rate, 22050);
    // 8 bytes are the four samples 7, 8, 9 and 10, so sample 4 is the start of the second pass.
    EXPECT_EQ(g.samples[4], 7);
}

} // namespace
} // namespace VT51::test
