/*
 * Checks how PVR textures are parsed, converted and refused, both plain and packed as .pvz. The
 * image tests build a file in memory from a TPvrFixture and pass it to ParsePvrImage, which looks
 * at the header, mip levels and trailer. The texture tests write such files to a scratch folder or
 * an archive and load them with TPVRTexture::LoadFromFile. Successful loads there ask for a slow
 * texture, whose pixels stay in memory where the test can compare them without an upload. Refusals
 * are matched against the debug line they produce.
 */
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include "core/files/flat_file.h"
#include "core/files/oxp_writer.h"
#include "core/pvr/pvr_file.h"
#include "core/pvr/pvr_image.h"
#include "gles/pvr_texture.h"
#include "support/image_fixtures.h"
#include "ox/file.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

std::vector<uint8_t> Words16(std::initializer_list<uint16_t> values)
{
    std::vector<uint8_t> bytes;
    for (uint16_t v : values)
        PutU16(bytes, v);
    return bytes;
}

// The name given here is the one the refusal test looks for in each message, so the two must stay
// the same.
bool ParseBytes(const std::vector<uint8_t>& bytes, TPvrImage* image)
{
    return ParsePvrImage(bytes, "fixture.pvr", image);
}

// The caller must know that `count` pixels are there, because a bare pointer carries no length.
std::vector<uint32_t> Values(const TColor32* pixels, size_t count)
{
    std::vector<uint32_t> values;
    for (size_t i = 0; i < count; ++i)
        values.push_back(pixels[i].value);
    return values;
}

struct TPixelTypeCase
{
    const char* label;
    uint8_t type;
    std::vector<uint8_t> data; // 2 x 1 pixels
    // Follows the pixel type and not the values: the opaque first pixel of RGBA4444 still belongs
    // to a type with alpha.
    bool hasAlpha;
    std::vector<uint32_t> expected;
};

const std::vector<TPixelTypeCase>& PixelTypeCases()
{
    // Channels are packed from the top bit down and widened by repeating bits. 0x0F18 as RGBA4444
    // is red 0, green F, blue 1, alpha 8 and becomes 0x8800FF11. 0x07C0 as RGBA5551 has only its
    // green bits set and alpha 0, giving 0x0000FF00. RGBA8888 is read byte by byte, so 1, 2, 3, 4
    // gives 0x04010203.
    static const std::vector<TPixelTypeCase> cases = {
        {"RGBA4444", kPvrRGBA4444, Words16({0xF00F, 0x0F18}), true, {0xFFFF0000u, 0x8800FF11u}},
        {"RGBA5551", kPvrRGBA5551, Words16({0xF801, 0x07C0}), true, {0xFFFF0000u, 0x0000FF00u}},
        {"RGBA8888", kPvrRGBA8888, {1, 2, 3, 4, 255, 128, 0, 255}, true, {0x04010203u, 0xFFFF8000u}},
        {"RGB565", kPvrRGB565, Words16({0x001F, 0x07E0}), false, {0xFF0000FFu, 0xFF00FF00u}},
    };
    return cases;
}

// Slow textures keep level 0 as 32-bit pixels whatever the file's type: a 16-bit file is
// converted, not handed over as if it were 32-bit.
TEST(PvrTexture, SlowTexturesHoldLevelZeroAsEngineWords)
{
    TScratchFolder folder;
    for (const TPixelTypeCase& item : PixelTypeCases())
    {
        SCOPED_TRACE(item.label);
        TPvrFixture fixture;
        fixture.pixelType = item.type;
        fixture.width = 2;
        fixture.height = 1;
        // These bytes are level 0, two pixels; half of them, one pixel, is appended below, so the
        // file holds a full chain.
        fixture.data = item.data;
        // A second level (1 x 1) after the first.
        fixture.data.insert(fixture.data.end(), item.data.begin(), item.data.begin() + long(item.data.size() / 2));
        ASSERT_TRUE(WriteBytes(folder.Path("t.pvr"), BuildPvr(fixture)));
        // The arguments are the file, the mask (empty for none), the slow flag and the largest
        // side allowed.
        auto texture = TPVRTexture::LoadFromFile("user:t.pvr", "", true, 1024);
        ASSERT_TRUE(texture);
        // No GL texture is made for a slow texture, so the test needs no GL context.
        EXPECT_EQ(texture->GetGLName(), 0u);
        EXPECT_EQ(texture->HasAlpha(), item.hasAlpha);
        EXPECT_EQ(texture->GetTextureWidth(), 2u);
        EXPECT_EQ(texture->GetImageHeight(), 1u);
        ASSERT_NE(texture->GetMemoryPixels(), nullptr);
        // Two values are compared, which is level 0 without the extra pixel of level 1.
        EXPECT_EQ(Values(texture->GetMemoryPixels(), 2), item.expected);
    }
}

TEST(PvrImage, MipLevelSizesNeverDropBelowTwoByTwoBlocks)
{
    const struct
    {
        uint8_t type;
        uint32_t size;
        std::vector<size_t> levels;
    } cases[] = {
        {kPvrPVRTC4, 256, {32768, 8192, 2048, 512, 128, 32, 32, 32, 32}},
        {kPvrPVRTC2, 64, {1024, 256, 64, 32, 32, 32, 32}},
        {kPvrRGB565, 8, {128, 32, 8, 2}},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(int(item.type));
        TPvrFixture fixture;
        fixture.pixelType = item.type;
        fixture.width = fixture.height = item.size;
        size_t total = 0;
        for (size_t bytes : item.levels)
            total += bytes;
        // The levels' exact total is supplied with nothing marking where each starts, so the
        // parser must work out the boundaries itself.
        fixture.data.assign(total, 0);
        TPvrImage image;
        ASSERT_TRUE(ParseBytes(BuildPvr(fixture), &image));
        std::vector<size_t> sizes;
        for (const TPvrLevel& level : image.levels)
            sizes.push_back(level.size);
        EXPECT_EQ(sizes, item.levels);
        // The last level has to be a single pixel wide, which shows that the chain was followed to
        // its end.
        EXPECT_EQ(image.levels.back().width, 1u);
    }
}

TEST(PvrImage, TrailerGivesTheImageSizeInsideTheTexture)
{
    TPvrFixture fixture;
    fixture.pixelType = kPvrRGB565;
    fixture.width = 16;
    fixture.height = 8;
    fixture.data.assign(16 * 8 * 2, 0);
    // Without a trailer the image fills the texture, so its width is the texture's 16.
    TPvrImage plain;
    ASSERT_TRUE(ParseBytes(BuildPvr(fixture), &plain));
    EXPECT_FALSE(plain.hasTrailer);
    EXPECT_EQ(plain.imageWidth, 16u);

    // The same fixture now says that 12 x 5 of its 16 x 8 pixels are the image; the texture size
    // must not change with it.
    fixture.trailer = true;
    fixture.trailerWidth = 12;
    fixture.trailerHeight = 5;
    TPvrImage trimmed;
    ASSERT_TRUE(ParseBytes(BuildPvr(fixture), &trimmed));
    EXPECT_TRUE(trimmed.hasTrailer);
    EXPECT_EQ(trimmed.imageWidth, 12u);
    EXPECT_EQ(trimmed.imageHeight, 5u);
    EXPECT_EQ(trimmed.textureWidth, 16u);
    EXPECT_EQ(trimmed.textureHeight, 8u);
}

// Every damaged file is refused with one line naming it and its fault.
TEST(PvrImage, RefusesFilesThatDoNotHoldWhatTheirHeaderSays)
{
    // A valid file of 84 bytes of pixels. Cases start from a fresh copy and spoil one thing, so
    // the refusal can be put down to that change; a few go on from the case before them.
    auto base = [] {
        TPvrFixture fixture;
        fixture.pixelType = kPvrRGBA8888;
        fixture.width = 4;
        fixture.height = 4;
        fixture.data.assign(64 + 16 + 4, 0); // levels of 4x4, 2x2, 1x1
        return fixture;
    };
    struct TCase
    {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* line;
    };
    std::vector<TCase> cases;
    const std::vector<uint8_t> whole = BuildPvr(base());
    // 51 is the longest length that must still fail, one byte short of the 52-byte header.
    for (size_t length : {0, 1, 40, 51})
        cases.push_back({"header cut short", std::vector<uint8_t>(whole.begin(), whole.begin() + long(length)),
                         "less than a header"});
    {
        std::vector<uint8_t> bytes = whole;
        // The tag takes bytes 44 to 47, so this spoils its last letter only, which a check of the
        // first three would miss.
        bytes[47] = '?';
        cases.push_back({"bad magic", bytes, "does not carry the PVR! tag"});
        bytes = whole;
        std::fill(bytes.begin() + 44, bytes.begin() + 48, 0);
        cases.push_back({"no magic", bytes, "does not carry the PVR! tag"});
    }
    // The rest of the file is valid, so the type byte alone must lead to the refusal.
    for (uint8_t type : {0, 20, 23, 26, 255})
    {
        TPvrFixture f = base();
        f.pixelType = type;
        cases.push_back({"refused pixel type", BuildPvr(f), "which is not drawn"});
    }
    {
        TPvrFixture f = base();
        f.dataSizeField = 0;
        cases.push_back({"no pixel data", BuildPvr(f), "has no pixel data"});
        f = base();
        // dataSizeField sets the size in the header apart from the real length, so 4096 is claimed
        // while 64 + 16 + 4 = 84 bytes are there.
        f.dataSizeField = 4096;
        cases.push_back(
            {"data past the file", BuildPvr(f), "header gives 4096 bytes of pixel data, the file holds 84"});
        f = base();
        // Adding the header's 52 bytes to this in 32 bits would wrap round to 51 and appear to fit
        // the file.
        f.dataSizeField = 0xFFFFFFFFu;
        cases.push_back({"data size near 4 GB", BuildPvr(f), "header gives 4294967295 bytes of pixel data"});
        f = base();
        // Level 0 takes its 64 bytes and leaves 8, half of what the 2 x 2 level needs.
        f.data.resize(64 + 8);
        cases.push_back({"level cut short", BuildPvr(f), "mip level 1 needs 16 bytes, only 8 are left"});
        f = base();
        f.data.resize(60);
        cases.push_back({"first level cut short", BuildPvr(f), "mip level 0 needs 64 bytes, only 60 are left"});
        f = base();
        // A 4 x 4 chain ends at 1 x 1 after 84 bytes, so the last 4 belong to no level.
        f.data.resize(64 + 16 + 4 + 4);
        cases.push_back({"more than a full chain", BuildPvr(f), "4 bytes of pixel data beyond its 3 mip levels"});
        f = base();
        f.trailer = true;
        f.trailerWidth = 5;
        f.trailerHeight = 4;
        cases.push_back({"trailer wider than the texture", BuildPvr(f), "trailer size 5x4 does not fit"});
        f.trailerWidth = 4;
        f.trailerHeight = 9;
        cases.push_back({"trailer higher than the texture", BuildPvr(f), "trailer size 4x9 does not fit"});
        // The height is still the 9 of the case before, which is why the expected line reads 0x9.
        f.trailerWidth = 0;
        cases.push_back({"trailer of no size", BuildPvr(f), "trailer size 0x9 does not fit"});
        f = base();
        f.trailer = true;
        f.trailerWidth = f.trailerHeight = 4;
        f.data.resize(64 + 8);
        // The header claims the full 84 bytes while 72 are there. The trailer after them must not
        // be counted as pixels to make up the difference.
        f.dataSizeField = 64 + 16 + 4;
        cases.push_back({"trailer in place of pixel data", BuildPvr(f), "the file holds 72"});
        f = base();
        f.width = 0;
        cases.push_back({"no width", BuildPvr(f), "has a size of 0x4"});
        f = base();
        f.height = 0;
        cases.push_back({"no height", BuildPvr(f), "has a size of 4x0"});
        f = base();
        // 2147483648 x 4 would wrap to 0 in 32-bit arithmetic. The expected line shows the side
        // itself being compared with the limit, and printed as unsigned.
        f.width = 0x80000000u;
        cases.push_back({"width near 2^31", BuildPvr(f), "is 2147483648x4, larger than the 16384 allowed"});
        f = base();
        f.pixelType = kPvrPVRTC4;
        f.width = 12;
        f.height = 8;
        // The data has the length the size function asks for, so the shape 12 x 8 is the fault and
        // not a short level.
        f.data.assign(PvrLevelBytes(kPvrPVRTC4, 12, 8), 0);
        cases.push_back({"PVRTC not a power of two", BuildPvr(f), "PVRTC size 12x8 is not a power of two"});
        f = base();
        f.pixelType = kPvrPVRTC2;
        f.width = f.height = 8;
        // One byte less than the 32-byte floor of an 8 x 8 level.
        f.data.assign(PvrLevelBytes(kPvrPVRTC2, 8, 8) - 1, 0);
        cases.push_back({"PVRTC level cut short", BuildPvr(f), "mip level 0 needs 32 bytes, only 31 are left"});
    }
    for (const TCase& item : cases)
    {
        SCOPED_TRACE(item.label);
        Testing::TDebugCapture capture;
        TPvrImage image;
        EXPECT_FALSE(ParseBytes(item.bytes, &image));
        const std::vector<std::string> lines = capture.Lines();
        // Exactly one line is allowed, so a refusal reported twice fails too. It has to be an
        // ASSERT because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << capture.Text();
        EXPECT_NE(lines[0].find("fixture.pvr"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(item.line), std::string::npos) << lines[0];
    }
}

// Faults found only when the texture is made: each is refused with a line naming the file.
TEST(PvrTexture, RefusedTexturesSayWhy)
{
    TScratchFolder folder;
    TPvrFixture colour;
    colour.pixelType = kPvrRGBA4444;
    colour.width = 2;
    colour.height = 2;
    // Four words fill the 2 x 2 level and the fifth is the 1 x 1 level.
    colour.data = Words16({1, 2, 3, 4, 5}); // levels of 2x2 and 1x1
    TPvrFixture wideMask = colour;
    wideMask.width = 4;
    // The levels are 4 x 2, 2 x 1 and 1 x 1 at two bytes a pixel, 22 bytes in all. The mask is
    // valid by itself and fails only beside a 2 x 2 texture.
    wideMask.data.assign(4 * 2 * 2 + 2 * 1 * 2 + 2, 0);
    TPvrFixture compressedMask = colour;
    compressedMask.pixelType = kPvrPVRTC4;
    // The size matches the texture here, so it is the compressed type that makes this mask unfit.
    compressedMask.data.assign(PvrLevelBytes(kPvrPVRTC4, 2, 2), 0);
    ASSERT_TRUE(WriteBytes(folder.Path("c.pvr"), BuildPvr(colour)));
    ASSERT_TRUE(WriteBytes(folder.Path("widemask.pvr"), BuildPvr(wideMask)));
    ASSERT_TRUE(WriteBytes(folder.Path("pvrtcmask.pvr"), BuildPvr(compressedMask)));
    ASSERT_TRUE(WriteBytes(folder.Path("cut.pvr"), {'P', 'V', 'R'}));
    // A good PVR file under the .pvz name, so it is the packing that fails and not the picture.
    ASSERT_TRUE(WriteBytes(folder.Path("notzip.pvz"), BuildPvr(colour)));
    struct TCase
    {
        const char* file;
        // Empty for no mask. When a mask cannot be read, the message must name the mask and not
        // the texture.
        const char* mask;
        int maxTextureSize;
        const char* line;
    } cases[] = {
        {"user:none.pvr", "", 1024, "Failed to open texture user:none.pvr"},
        {"user:cut.pvr", "", 1024, "PVR texture user:cut.pvr holds 3 bytes, less than a header"},
        {"user:c.pvr", "", 1, "PVR image user:c.pvr is 2x2, larger than the 1 allowed"},
        {"user:c.pvr", "user:none.pvr", 1024, "Failed to open texture user:none.pvr"},
        {"user:c.pvr", "user:cut.pvr", 1024, "PVR texture user:cut.pvr holds 3 bytes"},
        {"user:c.pvr", "user:widemask.pvr", 1024,
         "PVR texture user:c.pvr: the mask user:widemask.pvr (type 16, 4x2) does not fit it"},
        {"user:c.pvr", "user:pvrtcmask.pvr", 1024,
         "PVR texture user:c.pvr: the mask user:pvrtcmask.pvr (type 25, 2x2) does not fit it"},
        {"user:notzip.pvz", "", 1024, "Failed to open .pvz texture user:notzip.pvz"},
    };
    for (const TCase& item : cases)
    {
        SCOPED_TRACE(std::string(item.file) + " " + item.mask);
        Testing::TDebugCapture capture;
        // The size limit binds only textures that are not slow; the others load slow, so no
        // upload is tried.
        const bool slow = item.maxTextureSize > 1;
        EXPECT_FALSE(TPVRTexture::LoadFromFile(item.file, item.mask, slow, item.maxTextureSize));
        EXPECT_TRUE(capture.Contains(item.line)) << capture.Text();
    }
}

TEST(PvrTexture, MaskRedChannelBecomesAlpha)
{
    TScratchFolder folder;
    TPvrFixture colour;
    colour.pixelType = kPvrRGBA4444;
    colour.width = 2;
    colour.height = 1;
    colour.data = Words16({0x1230, 0x456F});
    TPvrFixture mask;
    mask.pixelType = kPvrRGB565;
    mask.width = 2;
    mask.height = 1;
    // The mask replaces the alpha of the colour file. 0x1230 has alpha 0 and comes out as
    // 0xFF112233 under full red, while 0x456F has alpha F and comes out as 0x00445566. Red 30
    // gives 0 and not an almost opaque value.
    mask.data = Words16({0xF800, 0xF000}); // red 31 (full) and 30
    ASSERT_TRUE(WriteBytes(folder.Path("c.pvr"), BuildPvr(colour)));
    ASSERT_TRUE(WriteBytes(folder.Path("m.pvr"), BuildPvr(mask)));
    auto texture = TPVRTexture::LoadFromFile("user:c.pvr", "user:m.pvr", true, 1024);
    ASSERT_TRUE(texture);
    EXPECT_EQ(Values(texture->GetMemoryPixels(), 2), (std::vector<uint32_t>{0xFF112233u, 0x00445566u}));

    // A mask must match the size of its texture, and one that is missing fails the whole load
    // instead of giving an unmasked texture.
    TPvrFixture wrongSize = mask;
    wrongSize.width = 1;
    wrongSize.data = Words16({0xF800});
    ASSERT_TRUE(WriteBytes(folder.Path("small.pvr"), BuildPvr(wrongSize)));
    EXPECT_FALSE(TPVRTexture::LoadFromFile("user:c.pvr", "user:small.pvr", true, 1024));
    EXPECT_FALSE(TPVRTexture::LoadFromFile("user:c.pvr", "user:none.pvr", true, 1024));
}

TEST(PvrTexture, OversizedTexturesFailUnlessSlow)
{
    TScratchFolder folder;
    TPvrFixture fixture;
    fixture.pixelType = kPvrRGB565;
    fixture.width = 8;
    fixture.height = 2;
    // 32 bytes are level 0 alone; this file has no smaller levels.
    fixture.data.assign(8 * 2 * 2, 0xFF);
    ASSERT_TRUE(WriteBytes(folder.Path("wide.pvr"), BuildPvr(fixture)));
    EXPECT_FALSE(TPVRTexture::LoadFromFile("user:wide.pvr", "", false, 4));
    auto slow = TPVRTexture::LoadFromFile("user:wide.pvr", "", true, 4);
    ASSERT_TRUE(slow);
    // Index 15 is the last of the 8 x 2 pixels, so it shows that the side of 8 was kept in spite
    // of the limit of 4.
    EXPECT_EQ(slow->GetMemoryPixels()[15].value, 0xFFFFFFFFu);
}

// The fixture every packed form must reproduce.
TPvrFixture SmallTexture()
{
    TPvrFixture fixture;
    fixture.pixelType = kPvrRGBA8888;
    fixture.width = 2;
    fixture.height = 2;
    // 16 bytes of level 0 followed by one pixel of level 1. The first four, 10, 20, 30, 40, must
    // come back as 0x280A141E.
    fixture.data = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 1, 2, 3, 4};
    fixture.trailer = true;
    fixture.trailerWidth = 2;
    fixture.trailerHeight = 1;
    return fixture;
}

void ExpectSmallTexture(const std::unique_ptr<TPVRTexture>& texture)
{
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetImageWidth(), 2u);
    EXPECT_EQ(texture->GetImageHeight(), 1u);
    // Four pixels are read although the image is 2 x 1, because the memory holds the whole 2 x 2
    // texture and not just the part the trailer names.
    EXPECT_EQ(Values(texture->GetMemoryPixels(), 4),
              (std::vector<uint32_t>{0x280A141Eu, 0x50323C46u, 0x785A646Eu, 0xA0828C96u}));
}

TEST(PvzTexture, OnDiskIsAZipArchiveOfThePvrFile)
{
    TScratchFolder folder;
    const std::vector<uint8_t> pvr = BuildPvr(SmallTexture());
    ASSERT_TRUE(WriteZip(folder.Path("packed.pvz"), "packed.pvr", pvr));
    ExpectSmallTexture(TPVRTexture::LoadFromFile("user:packed.pvz", "", true, 1024));

    // The same bytes unzipped are not a zip archive.
    ASSERT_TRUE(WriteBytes(folder.Path("plain.pvz"), pvr));
    // Starts after the good load, so the captured text comes from the refusal alone.
    Testing::TDebugCapture capture;
    EXPECT_FALSE(TPVRTexture::LoadFromFile("user:plain.pvz", "", true, 1024));
    EXPECT_TRUE(capture.Contains("Failed to open .pvz texture user:plain.pvz")) << capture.Text();
}

TEST(PvzTexture, InsideAPackedArchiveIsAZlibStream)
{
    TScratchFolder folder;
    const std::vector<uint8_t> pvr = BuildPvr(SmallTexture());
    // compressBound gives the worst case. compress2 then overwrites packedSize with the real
    // length, and the string is cut to it so that no zero bytes trail the stream.
    uLongf packedSize = compressBound(uLong(pvr.size()));
    std::string packed(packedSize, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, pvr.data(), uLong(pvr.size()), 9), Z_OK);
    packed.resize(packedSize);
    std::string damaged = packed;
    // The first two bytes are the zlib header, so a change at index 3 leaves that header valid and
    // damages the data behind it.
    damaged[3] = char(damaged[3] ^ 0x55);

    std::string archive;
    ASSERT_TRUE(BuildOxpArchive({{"textures/packed.pvz", packed}, {"textures/damaged.pvz", damaged}}, &archive));
    ASSERT_TRUE(WriteBytes(folder.Path("textures.oxp"), std::vector<uint8_t>(archive.begin(), archive.end())));
    // Reads the archive's entries into the shared map in TFile and returns 2 for the two files.
    // The loads below depend on this, as their names have no user: prefix and are found through
    // the map.
    ASSERT_EQ(TFlatFile::ReadFlatFile(TFile::mResourceMap, str(("::" + folder.Path("textures.oxp")).c_str())), 2);

    ExpectSmallTexture(TPVRTexture::LoadFromFile("textures/packed.pvz", "", true, 1024));
    Testing::TDebugCapture capture;
    EXPECT_FALSE(TPVRTexture::LoadFromFile("textures/damaged.pvz", "", true, 1024));
    EXPECT_TRUE(capture.Contains("decompressing textures/damaged.pvz")) << capture.Text();
}

TEST(PvzTexture, InflationGrowsAndStopsAtTheLimit)
{
    std::vector<uint8_t> big(100000);
    // A pattern that varies but stays the same from run to run, so the output can be compared byte
    // for byte.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = uint8_t(i * 7 / 13);
    uLongf packedSize = compressBound(uLong(big.size()));
    std::vector<uint8_t> packed(packedSize);
    ASSERT_EQ(compress(packed.data(), &packedSize, big.data(), uLong(big.size())), Z_OK);
    packed.resize(packedSize);
    std::vector<uint8_t> out;
    // The limit of 1048576 leaves room for the 100000 bytes, so the output may grow to its full
    // size.
    EXPECT_EQ(InflatePvzStream(packed.data(), packed.size(), 1 << 20, &out), Z_OK);
    EXPECT_EQ(out, big);
    // The whole stream is valid but unpacks to twice this limit, so it must stop instead of
    // growing further.
    EXPECT_EQ(InflatePvzStream(packed.data(), packed.size(), 50000, &out), Z_BUF_ERROR);
    // Input that ends before the stream does gives the same code as the limit, so callers cannot
    // tell the two apart by it.
    EXPECT_EQ(InflatePvzStream(packed.data(), packed.size() / 2, 1 << 20, &out), Z_BUF_ERROR);
    // `out` held the full picture after the first call, so an empty vector shows that a failure
    // leaves neither old nor partial data.
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace VT51::test
