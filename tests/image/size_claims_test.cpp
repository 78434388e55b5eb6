// Small files whose headers announce huge images: every reader refuses them from the header,
// at once and with a line, before a pixel is decoded.
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "gles/pvr_texture.h"
#include "ox/file.h"
#include "ox/imagefile.h"
#include "support/debug_capture.h"
#include "support/image_fixtures.h"

namespace VT51::test {
namespace {

void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * (count - 1 - i)));
}

size_t Find(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> marker)
{
    const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    EXPECT_NE(at, bytes.end());
    return size_t(at - bytes.begin());
}

// An 8 x 8 PNG whose header (with a matching checksum) announces width x height.
std::vector<uint8_t> PngClaiming(const TScratchFolder& folder, uint32_t width, uint32_t height)
{
    TPngFixture fixture{8, 8, 8, 0, std::vector<uint8_t>(64, 128), {}, {}};
    EXPECT_TRUE(WritePngFixture(folder.Path("source.png"), fixture));
    std::vector<uint8_t> bytes = ReadBytes(folder.Path("source.png"));
    PutBigEndian(bytes, 16, width, 4); // IHDR data starts after signature, length and type
    PutBigEndian(bytes, 20, height, 4);
    PutBigEndian(bytes, 29, uint32_t(crc32(0, bytes.data() + 12, 17)), 4);
    return bytes;
}

// An 8 x 8 JPEG whose frame header announces width x height.
std::vector<uint8_t> JpegClaiming(const TScratchFolder& folder, uint32_t width, uint32_t height)
{
    const std::vector<uint8_t> pixels(8 * 8 * 4, 200);
    EXPECT_TRUE(EzJpegSaveImage(str(folder.Name("source.jpg").c_str()), 0.9f, 8, 8, 32, pixels.data()));
    std::vector<uint8_t> bytes = ReadBytes(folder.Path("source.jpg"));
    SetJpegFrameSize(bytes, uint16_t(width), uint16_t(height));
    return bytes;
}

// An 8 x 8 JPEG-2000 codestream whose size marker announces width x height in one tile.
std::vector<uint8_t> Jp2Claiming(const TScratchFolder& folder, uint32_t width, uint32_t height)
{
    TJp2Fixture fixture{OPJ_CODEC_J2K, 8, 8, 1, 8, false, std::vector<int>(64, 9)};
    EXPECT_TRUE(WriteJp2Fixture(folder.Path("source.j2k"), fixture));
    std::vector<uint8_t> bytes = ReadBytes(folder.Path("source.j2k"));
    const size_t size = Find(bytes, {0xFF, 0x51});
    PutBigEndian(bytes, size + 6, width, 4);
    PutBigEndian(bytes, size + 10, height, 4);
    PutBigEndian(bytes, size + 22, width, 4); // the tile covers the whole image
    PutBigEndian(bytes, size + 26, height, 4);
    return bytes;
}

// A PVR file of width x height RGB565 pixels with all its pixel data (small only while the
// image is thin).
std::vector<uint8_t> PvrOf(uint32_t width, uint32_t height)
{
    TPvrFixture fixture;
    fixture.pixelType = 19;
    fixture.width = width;
    fixture.height = height;
    fixture.data.assign(size_t(width) * height * 2, 0);
    return BuildPvr(fixture);
}

bool LoadPng(const str& name, int32_t maxSide)
{
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    const bool loaded = EzPngLoadImage(name, &pixels, &width, &height, nullptr, nullptr, maxSide);
    EzPngFreeImage(pixels);
    return loaded;
}

bool LoadJpeg(const str& name, int32_t maxSide)
{
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    const bool loaded = EzJpegLoadImage(name, &pixels, &width, &height, maxSide);
    EzJpegFreeImage(pixels);
    return loaded;
}

bool LoadJp2(const str& name, int32_t maxSide)
{
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    bool alpha = false;
    const bool loaded = EzJp2LoadImage(name, &pixels, &width, &height, &alpha, maxSide);
    EzJp2FreeImage(pixels);
    return loaded;
}

bool LoadPvr(const str& name, int32_t maxSide)
{
    return TPVRTexture::LoadFromFile(name, "", false, maxSide) != nullptr;
}

TEST(ImageSizeClaims, HugeImagesAreRefusedFromTheHeaderWithALine)
{
    TScratchFolder folder;
    using TLoad = std::function<bool(const str&, int32_t)>;
    struct Case
    {
        const char* file;
        std::vector<uint8_t> bytes;
        TLoad load;
        int32_t maxSide;
        const char* line;
    };
    const Case cases[] = {
        {"device.png", PngClaiming(folder, 16384, 16384), LoadPng, 2048,
         "PNG image user:device.png is 16384x16384, larger than the 2048 allowed; it is not decoded"},
        {"device.jpg", JpegClaiming(folder, 16384, 16384), LoadJpeg, 2048,
         "JPEG image user:device.jpg is 16384x16384, larger than the 2048 allowed; it is not decoded"},
        {"device.jp2", Jp2Claiming(folder, 16384, 16384), LoadJp2, 2048,
         "JPEG-2000 image user:device.jp2 is 16384x16384, larger than the 2048 allowed; it is not decoded"},
        {"device.pvr", PvrOf(4096, 2), LoadPvr, 2048,
         "PVR image user:device.pvr is 4096x2, larger than the 2048 allowed; it is not decoded"},
        {"tall.jpg", JpegClaiming(folder, 16, 3000), LoadJpeg, 2048, "is 16x3000, larger than the 2048 allowed"},
        // Past the readers' own cap, whatever their caller allows.
        {"cap.jpg", JpegClaiming(folder, 16385, 16), LoadJpeg, kMaxImageSide, "is 16385x16, larger than the 16384"},
        {"cap.jp2", Jp2Claiming(folder, 16, 16385), LoadJp2, 1 << 30, "is 16x16385, larger than the 16384"},
        {"cap.pvr", PvrOf(16385, 1), LoadPvr, 0, "PVR image user:cap.pvr is 16385x1, larger than the 16384"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(WriteBytes(folder.Path(c.file), c.bytes));
        Testing::TDebugCapture capture;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(c.load(str(folder.Name(c.file).c_str()), c.maxSide));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        EXPECT_TRUE(capture.Contains(c.line)) << capture.Text();
    }

    // The files the claims were made from, at their true size, load within the same limits.
    EXPECT_TRUE(LoadPng(str(folder.Name("source.png").c_str()), 8));
    EXPECT_TRUE(LoadJpeg(str(folder.Name("source.jpg").c_str()), 8));
    EXPECT_TRUE(LoadJp2(str(folder.Name("source.j2k").c_str()), 8));
}

} // namespace
} // namespace VT51::test
