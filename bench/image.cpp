// Decode time of 1024 x 1024 images: PNG and JPEG through the image readers, PVR through the
// texture reader (read, checks, level 0 to 32-bit pixels) and the software PVRTC decoder.
// The GL upload is not measured here.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/pvr/pvr_image.h"
#include "core/pvr/pvrtc_decode.h"
#include "gles/pvr_texture.h"
#include "ox/file.h"
#include "ox/imagefile.h"

namespace {

constexpr int32_t kSide = 1024;

// A picture with smooth gradients and some grain, so the codecs see realistic data.
std::vector<uint8_t> TestPicture()
{
    // Four bytes a pixel, rows packed with no padding, so the savers get a stride of kSide * 4.
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    uint32_t seed = 12345;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x)
        {
            // The fixed seed gives the same picture on every run, so timings stay comparable. The
            // top four bits of the state make a grain of 0 to 15.
            seed = seed * 1103515245u + 12345u;
            const int grain = int(seed >> 28);
            uint8_t* p = pixels.data() + (size_t(y) * kSide + size_t(x)) * 4;
            // Near the right edge the sum can pass 255 and wraps: x = 1023 with grain 15 gives 255
            // + 15 = 270, stored as 14.
            p[0] = uint8_t(x / 4 + grain);
            p[1] = uint8_t(y / 4 + grain);
            p[2] = uint8_t((x + y) / 8);
            // Alpha falls from 255 at the left to 255 - 127 = 128 at the right.
            p[3] = uint8_t(255 - x / 8);
        }
    return pixels;
}

// The files, written once into a scratch "user:" folder.
class TFixtures
{
public:
    static TFixtures& Get()
    {
        // Built on the first call and destroyed at program exit, so whichever benchmark runs first
        // pays for the files and the rest share them.
        static TFixtures fixtures;
        return fixtures;
    }
    std::vector<uint8_t> pvrtc4;
    std::vector<uint8_t> pvrtc2;

private:
    // The process id keeps two runs at the same time out of each other's folder.
    std::string folder =
        (std::filesystem::temp_directory_path() / ("ox_bench_image_" + std::to_string(getpid()))).string();

    ~TFixtures()
    {
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    TFixtures()
    {
        std::filesystem::create_directories(folder);
        // Must come before the two savers below, whose "user:" paths are resolved through these
        // folders.
        VT51::TFile::SetUserDataDirs(folder.c_str(), folder.c_str(), folder.c_str());
        const std::vector<uint8_t> picture = TestPicture();
        VT51::EzPngSaveImage("user:bench.png", 1.0f, kSide, kSide, kSide * 4, picture.data());
        VT51::EzJpegSaveImage("user:bench.jpg", 0.85f, kSide, kSide, kSide * 4, picture.data());
        WritePvr(folder + "/bench.pvr", picture);
        pvrtc4.resize(VT51::PvrtcDataBytes(kSide, kSide, false));
        pvrtc2.resize(VT51::PvrtcDataBytes(kSide, kSide, true));
        // Arbitrary but repeatable bytes stand in for compressed blocks; the decoder is timed on
        // them and no picture is expected.
        for (size_t i = 0; i < pvrtc4.size(); ++i)
            pvrtc4[i] = uint8_t(i * 2654435761u >> 13);
        for (size_t i = 0; i < pvrtc2.size(); ++i)
            pvrtc2[i] = uint8_t(i * 2246822519u >> 11);
    }

    // Uncompressed 32-bit PVR with its full mip chain (levels after the first are left grey).
    static void WritePvr(const std::string& path, const std::vector<uint8_t>& picture)
    {
        size_t dataSize = 0;
        // Ends because 1 / 2 is 0 in integers. The levels from 1024 down to 1 add up to 1398101
        // pixels, or 5592404 bytes.
        for (uint32_t side = kSide; side >= 1; side /= 2)
            dataSize += size_t(side) * side * 4;
        std::vector<uint8_t> bytes;
        // Writes the lowest byte first whatever the host's byte order.
        auto put = [&bytes](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(uint8_t(v >> (8 * i)));
        };
        // These 11 words, the four-letter tag and the last word make 13 * 4 = 52 bytes, the size
        // given in the first word and used again in the resize below.
        for (uint32_t v :
             {52u, uint32_t(kSide), uint32_t(kSide), 10u, 18u | 0x100u, uint32_t(dataSize), 32u, 0u, 0u, 0u, 0xFFu})
            put(v);
        bytes.insert(bytes.end(), {'P', 'V', 'R', '!'});
        put(1);
        // The first and third bytes of each pixel trade places; the fourth stays last.
        for (size_t i = 0; i < picture.size(); i += 4)
            bytes.insert(bytes.end(), {picture[i + 2], picture[i + 1], picture[i], picture[i + 3]});
        // Level 0 ends at byte 52 + 4194304; the remaining 1398100 bytes are the smaller levels,
        // filled with 0x80.
        bytes.resize(52 + dataSize, 0x80);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
};

void BM_DecodePng(benchmark::State& state)
{
    // Called ahead of the loop so that writing the fixtures is not timed.
    TFixtures::Get();
    for (auto _ : state)
    {
        uint8_t* pixels = nullptr;
        int32_t width = 0, height = 0;
        bool hasAlpha = false;
        if (!VT51::EzPngLoadImage("user:bench.png", &pixels, &width, &height, nullptr, &hasAlpha))
            state.SkipWithError("PNG did not decode");
        // Each pass decodes into a new buffer, so its release is part of the measured time.
        VT51::EzPngFreeImage(pixels);
    }
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg(benchmark::State& state)
{
    TFixtures::Get();
    for (auto _ : state)
    {
        uint8_t* pixels = nullptr;
        int32_t width = 0, height = 0;
        if (!VT51::EzJpegLoadImage("user:bench.jpg", &pixels, &width, &height))
            state.SkipWithError("JPEG did not decode");
        VT51::EzJpegFreeImage(pixels);
    }
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

// Read, check the header and mip chain, and convert level 0 for a memory texture.
void BM_LoadPvrRgba8888(benchmark::State& state)
{
    TFixtures::Get();
    for (auto _ : state)
    {
        auto texture = VT51::TPVRTexture::LoadFromFile("user:bench.pvr", "", true, 0);
        if (!texture)
            state.SkipWithError("PVR did not load");
        benchmark::DoNotOptimize(texture);
    }
}
BENCHMARK(BM_LoadPvrRgba8888)->Unit(benchmark::kMillisecond);

void BM_DecodePvrtc(benchmark::State& state)
{
    const bool twoBits = state.range(0) == 2;
    const std::vector<uint8_t>& data = twoBits ? TFixtures::Get().pvrtc2 : TFixtures::Get().pvrtc4;
    // Allocated once and overwritten by every pass, which leaves only the decoding in the loop.
    std::vector<VT51::TColor32> pixels(size_t(kSide) * kSide);
    for (auto _ : state)
    {
        VT51::DecodePvrtc(data.data(), kSide, kSide, twoBits, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_DecodePvrtc)->Arg(4)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
