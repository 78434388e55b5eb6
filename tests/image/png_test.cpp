/*
 * Checks the PNG reader and writer against files made by the fixture helpers and against libpng's
 * own reading. PngCases pairs stored samples with the BGRA pixels EzPngLoadImage must return for
 * each colour type. Other tests give the reader damaged, oversized and in-memory files. The writer
 * is checked twice, once through RawPngSamples and once through EzPngLoadImage, because a channel
 * order that is wrong in both of the engine's functions would cancel out on the way back.
 */
#include <png.h>

#include <gtest/gtest.h>

#include "support/image_fixtures.h"
#include "ox/file.h"
#include "ox/imagefile.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

struct TPngCase
{
    const char* label;
    TPngFixture fixture;
    // Set by an alpha channel, by transparency entries for a palette or by a colour key, so the
    // colour type alone does not decide it.
    bool hasAlpha;
    std::vector<uint32_t> expected; // 0xAARRGGBB, rows top first
};

std::vector<TPngCase> PngCases()
{
    // The last two lists of a fixture are the palette and the transparency data. With a palette,
    // the latter holds one alpha per entry: {0, 128} makes entry 0 clear and entry 1 half clear,
    // while entry 2 has none and stays opaque. For RGB it is one colour in 16-bit channels, so 0,
    // 0, 0, 255, 0, 0 means (0, 255, 0). Small grey depths are stretched to the full range, 3 of
    // 15 becoming 0x33, and 16-bit samples come out as their high byte, 0xABCD as 0xAB.
    return {
        {"rgba",
         {2, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {255, 0, 0, 128, 0, 16, 255, 255}, {}, {}},
         true,
         {0x80FF0000u, 0xFF0010FFu}},
        {"rgb", {2, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3, 250, 251, 252}, {}, {}}, false, {0xFF010203u, 0xFFFAFBFCu}},
        {"palette_with_transparency",
         {3, 1, 8, PNG_COLOR_TYPE_PALETTE, {0, 1, 2}, {10, 20, 30, 40, 50, 60, 70, 80, 90}, {0, 128}},
         true,
         {0x000A141Eu, 0x8028323Cu, 0xFF46505Au}},
        {"palette_opaque_2bit",
         {4, 1, 2, PNG_COLOR_TYPE_PALETTE, {0b00011011}, {0, 0, 0, 9, 9, 9, 200, 0, 0, 1, 2, 3}, {}},
         false,
         {0xFF000000u, 0xFF090909u, 0xFFC80000u, 0xFF010203u}},
        {"grey",
         {2, 2, 8, PNG_COLOR_TYPE_GRAY, {0, 77, 200, 255}, {}, {}},
         false,
         {0xFF000000u, 0xFF4D4D4Du, 0xFFC8C8C8u, 0xFFFFFFFFu}},
        {"grey_4bit", {2, 1, 4, PNG_COLOR_TYPE_GRAY, {0x3F}, {}, {}}, false, {0xFF333333u, 0xFFFFFFFFu}},
        {"grey_alpha", {1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {90, 30}, {}, {}}, true, {0x1E5A5A5Au}},
        {"rgb_16bit",
         {1, 1, 16, PNG_COLOR_TYPE_RGB, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF}, {}, {}},
         false,
         {0xFF12ABFFu}},
        // A colour key on an RGB image makes the keyed pixels transparent, so the image has
        // alpha even though its colour type has none.
        {"rgb_colour_key",
         {2, 1, 8, PNG_COLOR_TYPE_RGB, {0, 255, 0, 7, 8, 9}, {}, {0, 0, 0, 255, 0, 0}},
         true,
         {0x0000FF00u, 0xFF070809u}},
    };
}

TEST(PngReader, DecodesEveryColourTypeToBgra)
{
    TScratchFolder folder;
    for (const TPngCase& item : PngCases())
    {
        SCOPED_TRACE(item.label);
        const std::string file = std::string(item.label) + ".png";
        ASSERT_TRUE(WritePngFixture(folder.Path(file), item.fixture));
        uint8_t* pixels = nullptr;
        int32_t width = 0, height = 0;
        // This and the inverted flag below start with wrong values, so the checks notice a loader
        // that leaves either unwritten.
        uint32_t background = 1;
        bool hasAlpha = !item.hasAlpha;
        ASSERT_TRUE(EzPngLoadImage(str(folder.Name(file).c_str()), &pixels, &width, &height, &background, &hasAlpha));
        EXPECT_EQ(width, item.fixture.width);
        EXPECT_EQ(height, item.fixture.height);
        EXPECT_EQ(background, 0u);
        EXPECT_EQ(hasAlpha, item.hasAlpha);
        for (int i = 0; i < width * height; ++i)
            EXPECT_EQ(PixelAt(pixels, width, i % width, i / width), item.expected[size_t(i)]) << "pixel " << i;
        EzPngFreeImage(pixels);
    }
}

TEST(PngReader, RefusesWhatIsNotAWholePng)
{
    TScratchFolder folder;
    TPngFixture fixture{8, 8, 8, PNG_COLOR_TYPE_RGB, std::vector<uint8_t>(8 * 8 * 3, 100), {}, {}};
    ASSERT_TRUE(WritePngFixture(folder.Path("whole.png"), fixture));
    std::vector<uint8_t> bytes = ReadBytes(folder.Path("whole.png"));
    const std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    std::vector<uint8_t> badCrc = bytes;
    // The index relies on the image data coming straight after the header chunk: 8 bytes of
    // signature, 25 of header chunk and 8 of chunk length and type put the data at 41. Another
    // chunk written before it would call for a new index.
    badCrc[50] ^= 0xFF; // inside the compressed image data: its checksum fails
    ASSERT_TRUE(WriteBytes(folder.Path("truncated.png"), truncated));
    ASSERT_TRUE(WriteBytes(folder.Path("damaged.png"), badCrc));
    // These 11 bytes are longer than the 8-byte PNG signature and the next file is shorter; both
    // must get the same answer.
    ASSERT_TRUE(WriteBytes(folder.Path("text.png"), {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}));
    ASSERT_TRUE(WriteBytes(folder.Path("empty.png"), {}));

    const struct
    {
        const char* file;
        const char* line;
    } cases[] = {{"truncated.png", "PNG error in"},
                 {"damaged.png", "PNG error in"},
                 {"text.png", "is not a PNG file"},
                 {"empty.png", "is not a PNG file"},
                 {"missing.png", "not found"}};
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.file);
        Testing::TDebugCapture capture;
        uint8_t* pixels = reinterpret_cast<uint8_t*>(&capture);
        int32_t width = 0, height = 0;
        // The background and alpha outputs are passed as null, so this also covers callers that do
        // not want them.
        EXPECT_FALSE(EzPngLoadImage(str(folder.Name(item.file).c_str()), &pixels, &width, &height, nullptr, nullptr));
        EXPECT_EQ(pixels, nullptr);
        EXPECT_TRUE(capture.Contains(item.line)) << capture.Text();
    }
}

TEST(PngReader, RefusesImagesAboveTheSizeLimitBeforeAllocating)
{
    TScratchFolder folder;
    // A header claiming 20000 x 1 pixels, then nothing: refused by the size check.
    TPngFixture fixture{
        kMaxImageSide + 1, 1, 8, PNG_COLOR_TYPE_GRAY, std::vector<uint8_t>(kMaxImageSide + 1, 0), {}, {}};
    // The fixture holds its one row in full, so the width, one above the limit, is what the reader
    // has to refuse.
    ASSERT_TRUE(WritePngFixture(folder.Path("wide.png"), fixture));
    Testing::TDebugCapture capture;
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    EXPECT_FALSE(EzPngLoadImage(str(folder.Name("wide.png").c_str()), &pixels, &width, &height, nullptr, nullptr));
    EXPECT_TRUE(capture.Contains("PNG error in")) << capture.Text();
}

TEST(PngReader, ReadsThroughTheFileLayerFromAMemoryFile)
{
    TScratchFolder folder;
    TPngFixture fixture{1, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {9, 8, 7, 6}, {}, {}};
    ASSERT_TRUE(WritePngFixture(folder.Path("m.png"), fixture));
    const std::vector<uint8_t> bytes = ReadBytes(folder.Path("m.png"));
    TFile::AddMemoryFile("textures/memory.png", bytes.data(), unsigned(bytes.size()));
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    bool hasAlpha = false;
    // EXPECT rather than ASSERT, so that a failed load still goes on to the next line.
    EXPECT_TRUE(EzPngLoadImage("textures/memory.png", &pixels, &width, &height, nullptr, &hasAlpha));
    // Registers the name again with no data before the ASSERT below, which would leave the test
    // early; `bytes` is local and ends with it.
    TFile::AddMemoryFile("textures/memory.png", nullptr, 0);
    ASSERT_NE(pixels, nullptr);
    // The stored order is red, green, blue, alpha, so 9, 8, 7, 6 reads as alpha 06 followed by
    // 090807.
    EXPECT_EQ(PixelAt(pixels, 1, 0, 0), 0x06090807u);
    EzPngFreeImage(pixels);
}

// Reads a PNG with libpng itself, untransformed, as the file stores it.
std::vector<uint8_t> RawPngSamples(const std::string& path, png_uint_32* width, png_uint_32* height, int* colorType)
{
    png_image image{};
    // libpng rejects a png_image whose version field does not match, so this comes before the
    // first call.
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> samples;
    // On failure the samples stay empty and the outputs keep the caller's values, so callers must
    // start those at something they can tell apart.
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return samples;
    *width = image.width;
    *height = image.height;
    *colorType = int(image.format);
    // Until here the field described the file; from here on it is the layout asked for. The
    // caller's copy therefore has to be taken first, and the buffer size, 3 x 2 x 4 = 24 bytes for
    // the picture below, worked out after.
    image.format = PNG_FORMAT_RGBA;
    samples.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding. This call also releases what the begin call
    // allocated.
    png_image_finish_read(&image, nullptr, samples.data(), 0, nullptr);
    return samples;
}

TEST(PngWriter, WritesRgbaFromBgraRowsAndReadsBack)
{
    TScratchFolder folder;
    // 3 x 2 pixels in rows of 16 bytes (one pixel of padding each).
    const int32_t width = 3, height = 2, rowBytes = 16;
    // The filler 0xEE differs from the colours used, so padding written as pixels would show up in
    // the comparison.
    std::vector<uint8_t> pixels(size_t(rowBytes * height), 0xEE);
    const uint32_t colours[] = {0xFFFF0000u, 0x8000FF00u, 0x000000FFu, 0xFF102030u, 0x40FFFFFFu, 0xFF000000u};
    for (int i = 0; i < 6; ++i)
    {
        // Pixel 4 is the second of the second row: 1 * 16 + 1 * 4 puts it at byte 20.
        uint8_t* p = pixels.data() + (i / 3) * rowBytes + (i % 3) * 4;
        p[0] = uint8_t(colours[i]);
        p[1] = uint8_t(colours[i] >> 8);
        p[2] = uint8_t(colours[i] >> 16);
        p[3] = uint8_t(colours[i] >> 24);
    }
    const str name(folder.Name("out.png").c_str());
    ASSERT_TRUE(EzPngSaveImage(name, 0.5f, width, height, rowBytes, pixels.data()));

    png_uint_32 fileWidth = 0, fileHeight = 0;
    int format = 0;
    const std::vector<uint8_t> rgba = RawPngSamples(folder.Path("out.png"), &fileWidth, &fileHeight, &format);
    // The sizes stay 0 if the file could not be read, so this stops the test before the first four
    // samples are touched.
    ASSERT_EQ(fileWidth, 3u);
    ASSERT_EQ(fileHeight, 2u);
    EXPECT_EQ(format, PNG_FORMAT_RGBA);
    // The first pixel, 0xFFFF0000, must lie in the file with red first, which shows that the
    // writer swapped red and blue.
    EXPECT_EQ((std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4)), (std::vector<uint8_t>{255, 0, 0, 255}));

    uint8_t* back = nullptr;
    int32_t backWidth = 0, backHeight = 0;
    bool hasAlpha = false;
    ASSERT_TRUE(EzPngLoadImage(name, &back, &backWidth, &backHeight, nullptr, &hasAlpha));
    EXPECT_TRUE(hasAlpha);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(PixelAt(back, 3, i % 3, i / 3), colours[i]) << i;
    EzPngFreeImage(back);
}

TEST(PngWriter, AnswersFalseOnBadArgumentsAndFailedWrites)
{
    TScratchFolder folder;
    const uint8_t pixels[16] = {};
    Testing::TDebugCapture capture;
    EXPECT_FALSE(EzPngSaveImage(str(folder.Name("a.png").c_str()), 1.0f, 0, 1, 4, pixels));
    // Two pixels need 8 bytes a row, and 4 are given.
    EXPECT_FALSE(EzPngSaveImage(str(folder.Name("a.png").c_str()), 1.0f, 2, 2, 4, pixels)); // rows too short
    EXPECT_FALSE(EzPngSaveImage(str(folder.Name("a.png").c_str()), 1.0f, 1, 1, 4, nullptr));
    // Wider than the library allows: its error path must come back with false.
    const int32_t tooWide = 1000001;
    // A full row of 4000004 bytes backs the call, so the refusal comes from libpng's width limit
    // of 1000000 and not from the argument checks.
    const std::vector<uint8_t> row(size_t(tooWide) * 4, 0);
    EXPECT_FALSE(EzPngSaveImage(str(folder.Name("wide.png").c_str()), 1.0f, tooWide, 1, tooWide * 4, row.data()));
    EXPECT_TRUE(capture.Contains("PNG error in user:wide.png")) << capture.Text();
}

} // namespace
} // namespace VT51::test
