/*
 * Encodes small JPEG-2000 images with known samples, loads them through EzJp2LoadImage and
 * compares size, alpha flag and pixels. A second test feeds the loader a cut file, a text file and
 * a missing name, and expects false, a null pixel pointer and a matching debug line. Both work in
 * a scratch folder whose Path gives the name on disk and whose Name gives the one the loader
 * takes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/image_fixtures.h"
#include "ox/imagefile.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

struct TJp2Case
{
    const char* label;
    TJp2Fixture fixture;
    bool hasAlpha;
    std::vector<uint32_t> expected;
};

TEST(Jp2Reader, DecodesGreyAndColourWithAndWithoutOpacity)
{
    // Expected pixels are 0xAARRGGBB, so the samples 10, 20, 30, 40 become 0x280A141E. Other
    // precisions are shifted, not stretched: 15 in 4 bits gives 0xF0 rather than 0xFF, and 0x120
    // in 12 bits gives 0x12.
    const std::vector<TJp2Case> cases = {
        {"rgba.jp2",
         {OPJ_CODEC_JP2, 2, 2, 4, 8, true, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40}},
         true,
         {0xFFFF0000u, 0x8000FF00u, 0x000000FFu, 0x280A141Eu}},
        {"rgb.j2k", {OPJ_CODEC_J2K, 2, 1, 3, 8, false, {1, 2, 3, 200, 100, 50}}, false, {0xFF010203u, 0xFFC86432u}},
        {"grey.jp2", {OPJ_CODEC_JP2, 3, 1, 1, 8, false, {0, 99, 255}}, false, {0xFF000000u, 0xFF636363u, 0xFFFFFFFFu}},
        {"grey_alpha.jp2", {OPJ_CODEC_JP2, 1, 1, 2, 8, true, {50, 60}}, true, {0x3C323232u}},
        // Precisions other than 8 are scaled to 8 bits.
        {"grey4.j2k", {OPJ_CODEC_J2K, 2, 1, 1, 4, false, {15, 1}}, false, {0xFFF0F0F0u, 0xFF101010u}},
        {"grey12.j2k", {OPJ_CODEC_J2K, 2, 1, 1, 12, false, {4095, 0x120}}, false, {0xFFFFFFFFu, 0xFF121212u}},
    };
    TScratchFolder folder;
    for (const TJp2Case& item : cases)
    {
        SCOPED_TRACE(item.label);
        ASSERT_TRUE(WriteJp2Fixture(folder.Path(item.label), item.fixture));
        uint8_t* pixels = nullptr;
        int32_t width = 0, height = 0;
        // Starts as the opposite of the expected answer, so a loader that leaves it unwritten
        // fails.
        bool hasAlpha = !item.hasAlpha;
        ASSERT_TRUE(EzJp2LoadImage(str(folder.Name(item.label).c_str()), &pixels, &width, &height, &hasAlpha));
        EXPECT_EQ(width, item.fixture.width);
        EXPECT_EQ(height, item.fixture.height);
        EXPECT_EQ(hasAlpha, item.hasAlpha);
        for (int i = 0; i < width * height; ++i)
            EXPECT_EQ(PixelAt(pixels, width, i % width, i / width), item.expected[size_t(i)]) << "pixel " << i;
        EzJp2FreeImage(pixels);
    }
    EzJp2FreeImage(nullptr);
}

TEST(Jp2Reader, RefusesOtherAndDamagedFiles)
{
    TScratchFolder folder;
    TJp2Fixture fixture{OPJ_CODEC_JP2, 16, 16, 3, 8, false, std::vector<int>(16 * 16 * 3, 77)};
    ASSERT_TRUE(WriteJp2Fixture(folder.Path("whole.jp2"), fixture));
    std::vector<uint8_t> bytes = ReadBytes(folder.Path("whole.jp2"));
    // Half the bytes keep the start of the file, so the expected line is a decoding error and not
    // the refusal given to text.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(WriteBytes(folder.Path("half.jp2"), bytes));
    ASSERT_TRUE(WriteBytes(folder.Path("text.jp2"), {'J', 'P', '2', '?'}));

    const struct
    {
        const char* file;
        const char* line;
    } cases[] = {
        {"half.jp2", "JPEG-2000 error in"}, {"text.jp2", "is not a JPEG-2000 file"}, {"none.jp2", "not found"}};
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.file);
        Testing::TDebugCapture capture;
        // A non-null address to start from; the null check below then shows that a failed load
        // clears the pointer.
        uint8_t* pixels = reinterpret_cast<uint8_t*>(&capture);
        int32_t width = 0, height = 0;
        bool hasAlpha = false;
        EXPECT_FALSE(EzJp2LoadImage(str(folder.Name(item.file).c_str()), &pixels, &width, &height, &hasAlpha));
        EXPECT_EQ(pixels, nullptr);
        EXPECT_TRUE(capture.Contains(item.line)) << capture.Text();
    }
}

} // namespace
} // namespace VT51::test
