// Every image kind a texture loads from: decoded, uploaded, drawn through the renderer and read
// back with the right channels and alpha.
#include "texture_fixture.h"

#include "core/files/flat_file.h"
#include "core/files/oxp_writer.h"
#include "core/pvr/pvr_image.h"
#include "core/pvr/pvrtc_decode.h"
#include "ox/file.h"

#include <png.h>
#include <zlib.h>

#include <functional>

namespace VT51::test {
namespace {

// PVR pixel data of 0xAARRGGBB words: bytes red, green, blue, alpha.
std::vector<uint8_t> Rgba8888(const std::vector<uint32_t>& argb)
{
    std::vector<uint8_t> bytes;
    // The word's bytes are pushed red first and alpha last, whatever the machine's byte order,
    // because the shifts work on values: 0x80654321 becomes 65 43 21 80.
    for (uint32_t p : argb)
        bytes.insert(bytes.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
    return bytes;
}

// The plain, zipped and zlib-packed cases share this picture, so a difference between them comes
// from the container and not from the pixels.
TPvrFixture QuadPvr()
{
    TPvrFixture fixture;
    fixture.pixelType = kPvrRGBA8888;
    fixture.width = fixture.height = 2;
    fixture.data = Rgba8888(kQuad);
    return fixture;
}

struct FormatCase
{
    const char* label;
    // An ASSERT that fails inside one of these lambdas leaves just the lambda. Check still goes on
    // and then fails at the load, so the first failure reported is the one to read.
    std::function<void(const TextureTest&)> write; // writes the fixture file(s)
    const char* name;                              // the texture name asked for
    uint32_t width, height;                        // the image size
    // Rows follow each other at the image width, not at the width of the padded device texture.
    std::vector<uint32_t> expected;                // image pixels, 0xAARRGGBB
    bool hasAlpha;
    // Zero also suits PVRTC here, since its expected pixels come from the same decoder the program
    // has.
    int tolerance; // per channel (lossy formats)
};

class TextureFormatTest : public TextureTest
{
protected:
    // Loads the texture, reads it back through a lock, draws it magnified and compares.
    void Check(const FormatCase& c)
    {
        SCOPED_TRACE(c.label);
        // The files must exist before the name is asked for, because Get resolves the name to a
        // file on disk or in an archive.
        c.write(*this);
        TSurfaceTexturePtr texture = TSurfaceTexture::Get(c.name, true);
        ASSERT_TRUE(texture);
        ASSERT_EQ(texture->GetStatus(), TAsset::kLoaded);
        EXPECT_EQ(texture->GetWidth(), c.width);
        EXPECT_EQ(texture->GetHeight(), c.height);
        EXPECT_EQ(texture->HasAlpha(), c.hasAlpha);

        const std::vector<uint32_t> locked = LockedPixels(texture);
        // This has to stop the check: the loop below indexes the expected pixels by the locked
        // count.
        ASSERT_EQ(locked.size(), c.expected.size());
        for (size_t i = 0; i < locked.size(); ++i)
            EXPECT_TRUE(ColorNear(locked[i], c.expected[i], c.tolerance, true)) << "pixel " << i;

        constexpr int kScale = 8;
        // Each texel becomes an 8 x 8 block and is sampled at its middle, away from its
        // neighbours. Texel (1, 0) covers x 24 to 31 and is read at (28, 20).
        DrawOnBlack(texture, TopLeftAt(16, 16, kScale));
        for (uint32_t y = 0; y < c.height; ++y)
            for (uint32_t x = 0; x < c.width; ++x)
                EXPECT_TRUE(ColorNear(Pixel(int(16 + x * kScale + 4), int(16 + y * kScale + 4)),
                                      c.expected[y * c.width + x], c.tolerance + 1))
                    << "drawn texel " << x << "," << y;
        // GL keeps an error until it is asked for, so this one question covers the load, the lock
        // and the draw above.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
};

TEST_F(TextureFormatTest, ImageFilesLoadDrawAndReadBack)
{
    // One flat colour survives JPEG compression almost unchanged, which allows a small tolerance.
    // The variation is all in the mask, a lossless PNG.
    std::vector<uint32_t> jpegColour(8 * 8, 0xFF3060A0u), jpegMask(8 * 8), jpegExpected(8 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            // Red is a ramp while green and blue stay at 0x7F, so alpha taken from the wrong
            // channel shows. Column 3 has red 3 * 32 = 0x60, and its expected pixel is 0x603060A0.
            jpegMask[size_t(y * 8 + x)] = 0xFF000000u | uint32_t(x * 32) << 16 | 0x7F7Fu;
            jpegExpected[size_t(y * 8 + x)] = uint32_t(x * 32) << 24 | 0x3060A0u;
        }
    std::vector<uint8_t> pvrtcData(PvrLevelBytes(kPvrPVRTC4, 8, 8));
    // Arbitrary but repeatable block data. The cast wraps the value at 256: byte 7 is 7 * 37 + 11
    // = 270, stored as 14.
    for (size_t i = 0; i < pvrtcData.size(); ++i)
        pvrtcData[i] = uint8_t(i * 37 + 11);
    std::vector<TColor32> pvrtcDecoded(64);
    // The expected pixels come from the program's own decoder. The case therefore proves that the
    // texture shows what DecodePvrtc yields, not that the decoding itself is right.
    DecodePvrtc(pvrtcData.data(), 8, 8, false, pvrtcDecoded.data());
    std::vector<uint32_t> pvrtcExpected;
    for (TColor32 p : pvrtcDecoded)
        pvrtcExpected.push_back(p.value);

    const FormatCase cases[] = {
        {"PNG with alpha", [](const TextureTest& t) { t.WritePng("rgba.png", 2, 2, kQuad); }, "user:rgba.png", 2, 2,
         kQuad, true, 0},
        {"PNG palette with transparency chunk",
         [](const TextureTest& t) {
             // The pixels are indices 0 to 3, followed by the palette's RGB triples and one alpha
             // per entry. Index 1 is green with alpha 128, which reads back as 0x8000FF00.
             TPngFixture png{2,
                             2,
                             8,
                             PNG_COLOR_TYPE_PALETTE,
                             {0, 1, 2, 3},
                             {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255},
                             {255, 128, 255, 64}};
             ASSERT_TRUE(WritePngFixture(t.Path("palette.png"), png));
         },
         "user:palette", 2, 2, kQuad, true, 0},
        {"grey PNG",
         [](const TextureTest& t) {
             // A single grey sample must spread to three channels: 85 gives 0xFF555555. The file
             // has no alpha channel, so the texture must report none.
             ASSERT_TRUE(WritePngFixture(t.Path("grey.png"),
                                         TPngFixture{2, 2, 8, PNG_COLOR_TYPE_GRAY, {0, 85, 170, 255}, {}, {}}));
         },
         "user:grey.png",
         2,
         2,
         {0xFF000000u, 0xFF555555u, 0xFFAAAAAAu, 0xFFFFFFFFu},
         false,
         0},
        {"JPEG with its mask beside it",
         [&](const TextureTest& t) {
             // The texture name says nothing of a mask; it is found by its file name next to the
             // JPEG.
             t.WriteJpeg("photo.jpg", 8, 8, jpegColour);
             t.WritePng("photo.mask.png", 8, 8, jpegMask);
         },
         "user:photo.jpg", 8, 8, jpegExpected, true, 3},
        {"JPEG-2000 with opacity",
         [](const TextureTest& t) {
             // The samples lie plane by plane: four reds, four greens, four blues, four alphas.
             // Pixel 1 takes the second of each plane, 0, 255, 0 and 128, which is
             // half-transparent green.
             TJp2Fixture jp2{
                 OPJ_CODEC_JP2, 2, 2, 4, 8, true, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 64}};
             ASSERT_TRUE(WriteJp2Fixture(t.Path("picture.jp2"), jp2));
         },
         "user:picture.jp2", 2, 2, kQuad, true, 0},
        {"uncompressed PVR",
         [](const TextureTest& t) { ASSERT_TRUE(WriteBytes(t.Path("plain.pvr"), BuildPvr(QuadPvr()))); },
         "user:plain.pvr", 2, 2, kQuad, true, 0},
        {"uncompressed PVR with the size trailer",
         [](const TextureTest& t) {
             TPvrFixture pvr;
             pvr.pixelType = kPvrRGBA8888;
             pvr.width = pvr.height = 4;
             std::vector<uint32_t> texels(16, 0xFF808080u);
             // The file is 4 texels wide, so the second row starts at texel 4 although the image
             // is 3 wide. Texel 6 is the last pixel of the second row and reads back at index 1 *
             // 3 + 2 = 5.
             texels[0] = kQuad[0], texels[1] = kQuad[1], texels[4] = kQuad[2], texels[5] = kQuad[3];
             texels[2] = 0xFF123456u, texels[6] = 0x80654321u;
             pvr.data = Rgba8888(texels);
             pvr.trailer = true;
             // The trailer cuts the 4 x 4 storage down to 3 x 2. Grey filler in the result would
             // mean that the stored size was taken for the image size.
             pvr.trailerWidth = 3;
             pvr.trailerHeight = 2;
             ASSERT_TRUE(WriteBytes(t.Path("trimmed.pvr"), BuildPvr(pvr)));
         },
         "user:trimmed.pvr",
         3,
         2,
         {kQuad[0], kQuad[1], 0xFF123456u, kQuad[2], kQuad[3], 0x80654321u},
         true,
         0},
        {"PVZ on disk: a zip archive",
         [](const TextureTest& t) { ASSERT_TRUE(WriteZip(t.Path("zipped.pvz"), "zipped.pvr", BuildPvr(QuadPvr()))); },
         "user:zipped", 2, 2, kQuad, true, 0},
        {"PVZ in a packed archive: a zlib stream",
         [](const TextureTest& t) {
             const std::vector<uint8_t> pvr = BuildPvr(QuadPvr());
             // Zlib's upper limit for the packed size gives the buffer its room. compress2 then
             // replaces it with the real length.
             uLongf size = compressBound(uLong(pvr.size()));
             std::string packed(size, '\0');
             ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &size, pvr.data(), uLong(pvr.size()), 9),
                       Z_OK);
             // Without this cut the archive entry would end in leftover zero bytes after the zlib
             // stream.
             packed.resize(size);
             std::string archive;
             ASSERT_TRUE(BuildOxpArchive({{"textures/packed.pvz", packed}}, &archive));
             ASSERT_TRUE(WriteBytes(t.Path("textures.oxp"), std::vector<uint8_t>(archive.begin(), archive.end())));
             // The archive has to be in the resource map before Check asks for the texture. The
             // name then has no "user:" prefix and no extension, and still finds the .pvz entry.
             ASSERT_EQ(TFlatFile::ReadFlatFile(TFile::mResourceMap, str(("::" + t.Path("textures.oxp")).c_str())), 1);
         },
         "textures/packed", 2, 2, kQuad, true, 0},
        {"PVRTC 4 bits per pixel",
         [&](const TextureTest& t) {
             TPvrFixture pvr;
             pvr.pixelType = kPvrPVRTC4;
             pvr.width = pvr.height = 8;
             pvr.alphaMask = 1;
             pvr.data = pvrtcData;
             ASSERT_TRUE(WriteBytes(t.Path("compressed.pvr"), BuildPvr(pvr)));
         },
         "user:compressed.pvr", 8, 8, pvrtcExpected, true, 0},
    };
    // A failed ASSERT leaves Check and not this loop, so the remaining formats are still tried.
    for (const FormatCase& c : cases)
        Check(c);
}

TEST_F(TextureFormatTest, TrimmedImagePlacesItsTexelsInsideTheDeviceTexture)
{
    // A 100 x 30 image lives in a 128 x 32 device texture; its texture coordinates are scaled.
    WritePng("wide.png", 100, 30, std::vector<uint32_t>(100 * 30, 0xFF00FF00u));
    TSurfaceTexturePtr texture = TSurfaceTexture::Get(Name("wide.png"), true);
    ASSERT_TRUE(texture);
    // Each side grows to the next power of two: 100 to 128 and 30 to 32.
    EXPECT_EQ(texture->GetInternalSize(), TPoint(128, 32));
    float uv[4] = {};
    // Starts out true so that the check below proves GetUV wrote it.
    bool rotated = true;
    ASSERT_TRUE(texture->GetUV(uv, rotated));
    EXPECT_FALSE(rotated);
    EXPECT_EQ(uv[0], 0.0f);
    // 0.78125 and, below, 0.9375 are exact in binary floating point, so comparing for equality is
    // sound.
    EXPECT_EQ(uv[2], 100.0f / 128.0f);
    EXPECT_EQ(uv[3], 30.0f / 32.0f);

    WritePng("dot.png", 1, 1, {0xFFFFFFFFu});
    TSurfaceTexturePtr dot = TSurfaceTexture::Get(Name("dot.png"), true);
    ASSERT_TRUE(dot);
    // One is already a power of two, yet a side of the device texture comes out as 2 here.
    EXPECT_EQ(dot->GetInternalSize(), TPoint(2, 2));

    // Drawn, the image fills its own size and no more.
    DrawOnBlack(texture, TopLeftAt(10, 10, 1.0f));
    EXPECT_TRUE(ColorNear(Pixel(10, 10), 0x00FF00u));
    // From (10, 10) the image covers x 10 to 109 and y 10 to 39. This is its last pixel; x 110 and
    // y 40 below are the first ones outside and would be painted if the draw took its size from
    // the 128 x 32 texture.
    EXPECT_TRUE(ColorNear(Pixel(109, 39), 0x00FF00u));
    EXPECT_TRUE(ColorNear(Pixel(110, 20), 0x000000u));
    EXPECT_TRUE(ColorNear(Pixel(50, 40), 0x000000u));
}

} // namespace
} // namespace VT51::test
