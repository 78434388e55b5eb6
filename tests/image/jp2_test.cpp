#include <openjpeg.h>

#include <gtest/gtest.h>

#include <cstring>

#include "image/image_fixtures.h"
#include "ox/imagefile.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

struct TJp2Fixture
{
    OPJ_CODEC_FORMAT format = OPJ_CODEC_JP2;
    int width = 0;
    int height = 0;
    int components = 0;
    int precision = 8;
    bool lastIsOpacity = false;
    std::vector<int> samples; // interleaved, rows top first
};

// Encodes losslessly with the same library the reader uses.
bool WriteJp2Fixture(const std::string& path, const TJp2Fixture& fixture)
{
    opj_image_cmptparm_t parameters[4];
    std::memset(parameters, 0, sizeof parameters);
    for (int c = 0; c < fixture.components; ++c) {
        parameters[c].dx = parameters[c].dy = 1;
        parameters[c].w = OPJ_UINT32(fixture.width);
        parameters[c].h = OPJ_UINT32(fixture.height);
        parameters[c].prec = OPJ_UINT32(fixture.precision);
    }
    const OPJ_COLOR_SPACE space = fixture.components >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY;
    opj_image_t* image = opj_image_create(OPJ_UINT32(fixture.components), parameters, space);
    image->x1 = OPJ_UINT32(fixture.width);
    image->y1 = OPJ_UINT32(fixture.height);
    if (fixture.lastIsOpacity) image->comps[fixture.components - 1].alpha = 1;
    const int count = fixture.width * fixture.height;
    for (int c = 0; c < fixture.components; ++c)
        for (int i = 0; i < count; ++i) image->comps[c].data[i] = fixture.samples[size_t(i * fixture.components + c)];

    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    settings.tcp_numlayers = 1;
    settings.tcp_rates[0] = 0; // lossless
    settings.cp_disto_alloc = 1;
    settings.numresolution = 1; // tiny images have no room for more levels
    opj_codec_t* codec = opj_create_compress(fixture.format);
    opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE);
    const bool written = opj_setup_encoder(codec, &settings, image) && opj_start_compress(codec, image, stream) &&
                         opj_encode(codec, stream) && opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return written;
}

struct TJp2Case
{
    const char* label;
    TJp2Fixture fixture;
    bool hasAlpha;
    std::vector<uint32_t> expected;
};

TEST(Jp2Reader, DecodesGreyAndColourWithAndWithoutOpacity)
{
    const std::vector<TJp2Case> cases = {
        {"rgba.jp2", {OPJ_CODEC_JP2, 2, 2, 4, 8, true, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40}},
         true, {0xFFFF0000u, 0x8000FF00u, 0x000000FFu, 0x280A141Eu}},
        {"rgb.j2k", {OPJ_CODEC_J2K, 2, 1, 3, 8, false, {1, 2, 3, 200, 100, 50}}, false, {0xFF010203u, 0xFFC86432u}},
        {"grey.jp2", {OPJ_CODEC_JP2, 3, 1, 1, 8, false, {0, 99, 255}}, false,
         {0xFF000000u, 0xFF636363u, 0xFFFFFFFFu}},
        {"grey_alpha.jp2", {OPJ_CODEC_JP2, 1, 1, 2, 8, true, {50, 60}}, true, {0x3C323232u}},
        // Precisions other than 8 are scaled to 8 bits.
        {"grey4.j2k", {OPJ_CODEC_J2K, 2, 1, 1, 4, false, {15, 1}}, false, {0xFFF0F0F0u, 0xFF101010u}},
        {"grey12.j2k", {OPJ_CODEC_J2K, 2, 1, 1, 12, false, {4095, 0x120}}, false, {0xFFFFFFFFu, 0xFF121212u}},
    };
    TScratchFolder folder;
    for (const TJp2Case& item : cases) {
        SCOPED_TRACE(item.label);
        ASSERT_TRUE(WriteJp2Fixture(folder.Path(item.label), item.fixture));
        uint8_t* pixels = nullptr;
        int32_t width = 0, height = 0;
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
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(WriteBytes(folder.Path("half.jp2"), bytes));
    ASSERT_TRUE(WriteBytes(folder.Path("text.jp2"), {'J', 'P', '2', '?'}));

    const struct
    {
        const char* file;
        const char* line;
    } cases[] = {{"half.jp2", "JPEG-2000 error in"}, {"text.jp2", "is not a JPEG-2000 file"}, {"none.jp2", "not found"}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.file);
        Testing::TDebugCapture capture;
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
