// IMA4 in CAF files: packet arithmetic of reads, per-packet headers, header clamping and the
// container checks.
#include <cstring>

#include "core/sound/caf_reader.h"
#include "core/sound/ima4_decoder.h"
#include "ox/file.h"
#include "sound_test_support.h"

namespace VT51::test {
namespace {

using Testing::MakeCafFile;

// Builds IMA4 packets by hand, wraps them in CAF containers and checks what the source or the
// packet decoder makes of them. Most tests go from Packet through MakeCafFile to Open, which
// registers the bytes under a name and asks the factory for a streamed source. The expected sizes
// rest on one rule: a 34-byte packet of one channel decodes to 64 samples, or 128 bytes. The
// clamping test skips the container and decodes packets directly.
class Ima4Test : public SoundFilesTest
{
protected:
    // The result is empty when the container is rejected, so callers test it before use.
    TSoundDataSourcePtr Open(const std::string& name, const std::string& bytes)
    {
        Testing::RegisterSoundFile(name, bytes);
        return TSoundDataSourceFactory::Create(name.c_str(), true);
    }
};

// A packet of one channel whose header holds the given predictor and index and whose codes are
// all `code`.
std::string Packet(int16_t predictor, uint8_t index, uint8_t code)
{
    std::string p(34, char((code << 4) | code));
    // The header is big-endian: the upper nine bits hold the predictor and the lower seven the
    // step index. Packet(1024, 20, 11) gives 0x0414, then 32 bytes of 0xBB. Predictors must be
    // multiples of 128 or their low bits are lost.
    uint16_t header = uint16_t((uint16_t(predictor) & 0xFF80) | index);
    p[0] = char(header >> 8);
    p[1] = char(header & 0xFF);
    return p;
}

TEST_F(Ima4Test, RawLengthAndReadsFollowWholePackets)
{
    std::string packets = Packet(0, 10, 3) + Packet(1024, 20, 11) + Packet(-2048, 30, 5);
    TSoundDataSourcePtr source = Open("ima/three.caf", MakeCafFile(packets, 1, 22050));
    ASSERT_TRUE(source);
    // Three packets of 64 samples are 192 samples, or 384 bytes.
    EXPECT_EQ(source->GetRawLength(), 384u);
    EXPECT_NEAR(source->GetSeconds(), 192.0 / 22050, 1e-9);
    std::vector<uint8_t> buffer(0x20000);
    // The request is far larger than the sound, so the answer must be cut to the bytes that exist.
    EXPECT_EQ(source->Read(buffer.data(), 0, 0x20000), 384u);
    EXPECT_EQ(source->Read(buffer.data(), 384, 128), 0u);
}

TEST_F(Ima4Test, EveryPacketStartsFromItsOwnHeaderWhateverTheReadSize)
{
    std::string packets = Packet(0, 40, 7) + Packet(-8192, 5, 9) + Packet(16384, 88, 0);
    TSoundDataSourcePtr source = Open("ima/headers.caf", MakeCafFile(packets, 1, 22050));
    ASSERT_TRUE(source);
    std::vector<uint8_t> whole(384);
    ASSERT_EQ(source->Read(whole.data(), 0, 384), 384u);

    // Packet by packet, and in odd pieces starting inside packets, the bytes are the same.
    for (uint32_t piece : {128u, 100u, 7u, 1u})
    {
        SCOPED_TRACE(piece);
        std::vector<uint8_t> parts(384);
        // Pieces of 100 start at bytes 0, 100, 200 and 300, mostly inside a packet; pieces of 7
        // and 1 even start inside a sample. The minimum trims the last piece, for instance to 6
        // bytes at 378.
        for (uint32_t at = 0; at < 384; at += piece)
            ASSERT_EQ(source->Read(parts.data() + at, at, std::min(piece, 384 - at)), std::min(piece, 384 - at));
        EXPECT_EQ(parts, whole);
    }
    // The second packet's first sample comes from its own predictor, not from the first
    // packet's running state.
    int16_t first;
    std::memcpy(&first, whole.data() + 128, 2);
    // Index 5 means a tiny step, so the first sample stays close to the predictor -8192. State
    // carried over from the first packet, whose codes of 7 climb steadily, would land far above.
    EXPECT_LT(first, -8192 + 100);
    EXPECT_GT(first, -8192 - 100);
}

TEST_F(Ima4Test, StepIndexAbove88IsClamped)
{
    int16_t clamped[64], at88[64];
    // 127 is the largest index seven bits can hold, while the step table ends at 88; unclamped, it
    // would read beyond the table.
    std::string high = Packet(0, 127, 7);
    std::string max = Packet(0, 88, 7);
    oxIma4::DecodePacket(reinterpret_cast<const uint8_t*>(high.data()), 1, clamped);
    oxIma4::DecodePacket(reinterpret_cast<const uint8_t*>(max.data()), 1, at88);
    EXPECT_EQ(0, std::memcmp(clamped, at88, sizeof(clamped)));
    EXPECT_EQ(at88[63], 32767); // saturates instead of wrapping
}

TEST_F(Ima4Test, ContainerVariantsAndDamage)
{
    std::string packets = Packet(0, 10, 3) + Packet(1024, 20, 11);
    std::string good = MakeCafFile(packets, 1, 22050);
    struct Case
    {
        const char* name;
        std::string bytes;
        bool opens;
        // Used only for the cases that open; the others carry 0. Cutting 20 bytes leaves one whole
        // packet, hence 128 instead of 256.
        uint64_t rawLength;
    } cases[] = {
        {"open-sized data chunk", MakeCafFile(packets, 1, 22050, true), true, 256},
        {"data cut short", good.substr(0, good.size() - 20), true, 128},
        {"chunk bigger than the file", good.substr(0, 20) + std::string(8, '\x7f') + good.substr(28), false, 0},
        {"not caff", "xaff" + good.substr(4), false, 0},
        {"no data chunk", good.substr(0, 8 + 12 + 32), false, 0},
        {"two channels but one-channel packets",
         [&] {
             std::string s = good;
             // The low byte of the big-endian channel count. The packet size in the header stays
             // that of one channel, so the two fields contradict each other.
             s[8 + 12 + 27] = 2; // channels per frame
             return s;
         }(),
         false, 0},
        {"zero sample rate",
         [&] {
             std::string s = good;
             // The sample rate is the first field of the description, a 64-bit float, so eight
             // zero bytes make it 0.0.
             std::memset(&s[8 + 12], 0, 8);
             return s;
         }(),
         false, 0},
        {"empty", "", false, 0},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A name of its own for each case, so none opens bytes registered by the one before.
        std::string name = "ima/case" + std::to_string(n++) + ".caf";
        TSoundDataSourcePtr source = Open(name, c.bytes);
        ASSERT_EQ(bool(source), c.opens);
        if (source)
        {
            EXPECT_EQ(source->GetRawLength(), c.rawLength);
        }
    }
}

} // namespace
} // namespace VT51::test
