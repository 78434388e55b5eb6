// Texture names: resolution to files, flags after "?", masks, registration and failures.
#include "texture_fixture.h"

#include "ox/platform.h"
#include "support/debug_capture.h"

#include <png.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace VT51::test {
namespace {

using Testing::TDebugCapture;

class TextureNameTest : public TextureTest
{
protected:
    // Flags of a texture's data.
    static uint8_t Flags(const TSurfaceTexturePtr& texture) { return texture->GetData()->mFlags; }
};

TEST_F(TextureNameTest, NamesResolveToFilesInProbeOrder)
{
    // One zero byte is no picture at all. Find must therefore settle a name by which files exist,
    // without decoding them.
    for (const char* file : {"tree.pvr", "tree.png", "leaf.jpg", "leaf.jp2", "bark.PNG", "notes.txt"})
        ASSERT_TRUE(WriteBytes(Path(file), {0}));
    struct
    {
        const char* name;
        // Empty where no file is found. Otherwise it is the name completed with its extension,
        // which goes in front of the "?" and its flags.
        const char* resolved;
    } const cases[] = {
        {"user:tree", "user:tree.pvr"},
        {"user:tree.png", "user:tree.png"},
        {"user:tree?mipmap,slow", "user:tree.pvr?mipmap,slow"},
        {"user:tree.png?noalpha", "user:tree.png?noalpha"},
        {"user:leaf", "user:leaf.jpg"},
        {"user:leaf.jp2", "user:leaf.jp2"},
        {"user:bark.PNG", ""}, // exists, but extensions are matched case-sensitively
        {"user:bark", ""},
        {"user:notes.txt", ""},
        {"user:missing", ""},
    };
    // "tree" exists as .pvr and .png and resolves to .pvr; "leaf" exists as .jpg and .jp2 and
    // resolves to .jpg. A name that already has a known extension keeps it, even where another
    // file would come first.
    for (const auto& c : cases)
        EXPECT_EQ(TSurfaceTexture::Find(c.name), str(c.resolved)) << c.name;
}

TEST_F(TextureNameTest, MissingFileGivesNoTextureAndOneLinePerName)
{
    // This picture exists so that the merged request below can fail over its mask alone.
    WritePng("there.png", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    TDebugCapture capture;
    EXPECT_TRUE(TSurfaceTexture::Find(Name("nowhere")).empty());
    EXPECT_EQ(capture.Text(), "") << "looking is not asking";
    // Two requests for one name must leave a single line, whether the load is wanted at once or
    // later. "nowhere.png" counts as a different name and gets a line of its own.
    EXPECT_FALSE(TSurfaceTexture::Get(Name("nowhere"), true));
    EXPECT_FALSE(TSurfaceTexture::Get(Name("nowhere"), false));
    EXPECT_FALSE(TTexture::Get(Name("nowhere.png")));
    EXPECT_FALSE(TSurfaceTexture::GetMerged(Name("there.png"), Name("neither"), false));
    const std::vector<std::string> expected = {
        "Texture: no picture file for \"" + std::string(Name("nowhere").get_utf8()) + "\"; nothing is drawn for it.",
        "Texture: no picture file for \"" + std::string(Name("nowhere.png").get_utf8()) +
            "\"; nothing is drawn for it.",
        "Texture: no picture file for \"" + std::string(Name("neither").get_utf8()) + "\"; nothing is drawn for it.",
    };
    // Comparing the whole list checks the order and also catches extra lines, such as a second one
    // for "nowhere".
    EXPECT_EQ(capture.Lines(), expected);
}

TEST_F(TextureNameTest, FileGoneBeforeLoadingFailsWithStatus2AndALine)
{
    WritePng("gone.png", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    // Get needs the file to exist but does not read it yet. That leaves a gap in which the file
    // can vanish.
    TTexturePtr texture = TTexture::Get(Name("gone.png"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetStatus(), TAsset::kNotLoaded);
    std::filesystem::remove(Path("gone.png"));

    TDebugCapture capture;
    // Asking for the width triggers the load. With the file gone it fails, and the width is 0 and
    // not an error for the caller to handle.
    EXPECT_EQ(texture->GetWidth(), 0u);
    EXPECT_EQ(texture->GetStatus(), TAsset::kFailed);
    EXPECT_TRUE(capture.Contains("gone.png")) << capture.Text();
    // It draws nothing, and asked for at once it is refused.
    BeginFrame();
    // No pixel is compared here: the point is that drawing a failed texture is harmless to the
    // frame.
    texture->DrawSprite(50, 50);
    EndFrame();
    EXPECT_FALSE(TSurfaceTexture::Get(Name("gone.png"), true));
}

TEST_F(TextureNameTest, TexturesAreRegisteredAndFoundAgainByName)
{
    WritePng("hero.png", 2, 2, std::vector<uint32_t>(4, 0x80FF0000u));
    TTexturePtr first = TTexture::Get(Name("hero.png"));
    ASSERT_TRUE(first);
    EXPECT_EQ(mManager->GetAsset(Name("hero.png")), first);
    EXPECT_EQ(TTexture::Get(Name("hero.png")), first);
    EXPECT_EQ(first->GetName(), Name("hero.png"));

    // The same file under other flags is another texture.
    TTexturePtr flagged = TTexture::Get(Name("hero.png?mipmap,noalpha"));
    ASSERT_TRUE(flagged);
    // The registered key is the whole name with its flags, not the file it resolves to.
    EXPECT_NE(flagged, first);
    EXPECT_TRUE(first->HasAlpha());
    // Both textures read the same half-transparent pixels. The flag decides what this one reports.
    EXPECT_FALSE(flagged->HasAlpha());
    // The flags sit in the texture data behind the surface texture, so the general pointer is
    // converted first.
    const TSurfaceTexturePtr surface = TSurfaceTexture::FromTexture(flagged);
    EXPECT_TRUE(Flags(surface) & TTextureData::kMipmap);
}

TEST_F(TextureNameTest, NoQueueTextureIsNeitherRegisteredNorQueuedAndLoadsOnFirstUse)
{
    WritePng("tree.png", 4, 2, std::vector<uint32_t>(8, 0xFF00FF00u));
    TSurfaceTexturePtr texture = TSurfaceTexture::Get(Name("tree?noqueue"), false);
    ASSERT_TRUE(texture);
    EXPECT_FALSE(mManager->GetAsset(Name("tree?noqueue")));
    // The status has to be read before the width, because GetWidth on the next line loads the
    // texture by itself.
    EXPECT_EQ(texture->GetStatus(), TAsset::kNotLoaded);
    EXPECT_EQ(texture->GetWidth(), 4u);
    EXPECT_EQ(texture->GetStatus(), TAsset::kLoaded);
}

TEST_F(TextureNameTest, FlagWordsSetTheTextureFlags)
{
    // An RGB file has no alpha channel, so a texture made from it reports alpha when the "alpha"
    // flag asks for it and not otherwise.
    ASSERT_TRUE(
        WritePngFixture(Path("opaque.png"), TPngFixture{2, 1, 8, PNG_COLOR_TYPE_RGB, {0, 0, 255, 0, 0, 255}, {}, {}}));
    WritePng("alpha.png", 2, 2, std::vector<uint32_t>(4, 0x800000FFu));
    struct
    {
        const char* name;
        // The values expected after loading. "simple" is expected to make a texture slow just as
        // "slow" does, and flags separated by commas add up.
        bool hasAlpha, slow, noRotate, mipmap;
    } const cases[] = {
        {"opaque.png", false, false, false, false}, // alpha follows the image
        {"alpha.png", true, false, false, false},
        {"opaque.png?alpha", true, false, false, false},
        {"alpha.png?noalpha", false, false, false, false},
        {"alpha.png?slow", true, true, false, false},
        {"alpha.png?simple,norotate", true, true, true, false},
        {"alpha.png?mipmap", true, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has a different name and so gets a texture of its own, even where the file is
        // the same.
        TSurfaceTexturePtr texture = TSurfaceTexture::Get(Name(c.name), true);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->HasAlpha(), c.hasAlpha);
        EXPECT_EQ(texture->IsSlow(), c.slow);
        EXPECT_EQ(texture->IsNoRotate(), c.noRotate);
        // The mask leaves the flag's own bit value, so it is compared with zero before it can
        // equal a bool.
        EXPECT_EQ((Flags(texture) & TTextureData::kMipmap) != 0, c.mipmap);
    }
}

TEST_F(TextureNameTest, MasksGiveTheAlphaFromTheirRedChannel)
{
    const std::vector<uint32_t> colour = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u};
    // The red values are 00, 40, 80 and FF, while the other channels disagree with them. The
    // second pixel, 0xFF40FFFF, must give alpha 0x40; its green, blue or alpha would give FF.
    const std::vector<uint32_t> mask = {0xFF000000u, 0xFF40FFFFu, 0xFF800000u, 0xFFFF0000u};
    const std::vector<uint32_t> merged = {0x00102030u, 0x40405060u, 0x80708090u, 0xFFA0B0C0u};
    WritePng("a.png", 2, 2, colour);
    WritePng("b.png", 2, 2, mask);
    // Four different colours in a 2 x 2 JPEG blur into each other, hence the tolerance of 12 for
    // the photo cases.
    WriteJpeg("photo.jpg", 2, 2, colour);
    WritePng("photo.mask.png", 2, 2, mask);
    struct
    {
        const char* label;
        // A function and not a finished texture, so that the load runs inside the loop, under the
        // trace of its case.
        std::function<TTexturePtr()> get;
        bool hasAlpha, mipmap;
        int tolerance;
    } const cases[] = {
        {"mask= flag", [] { return TSurfaceTexture::Get(Name("a.png?mask=user:b.png"), true); }, true, false, 0},
        {"mask= flag before another flag",
         [] { return TSurfaceTexture::Get(Name("a.png?mask=user:b.png,mipmap"), true); }, true, true, 0},
        {"merged texture", [] { return TTexture::GetMerged(Name("a.png"), Name("b")); }, true, false, 0},
        {"JPEG with its .mask.png", [] { return TSurfaceTexture::Get(Name("photo.jpg"), true); }, true, false, 12},
        // The mask is still merged; the texture only reports no alpha.
        {"JPEG with its .mask.png and noalpha", [] { return TSurfaceTexture::Get(Name("photo.jpg?noalpha"), true); },
         false, false, 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        TTexturePtr texture = c.get();
        ASSERT_TRUE(texture);
        // For the noalpha case this is false although the alpha compared below still comes from
        // the mask.
        EXPECT_EQ(texture->HasAlpha(), c.hasAlpha);
        const TSurfaceTexturePtr surface = TSurfaceTexture::FromTexture(texture);
        EXPECT_EQ((Flags(surface) & TTextureData::kMipmap) != 0, c.mipmap);
        const std::vector<uint32_t> pixels = LockedPixels(texture);
        ASSERT_EQ(pixels.size(), merged.size());
        for (size_t i = 0; i < pixels.size(); ++i)
        {
            // Alpha must match exactly even for the JPEG cases, since the mask is a lossless PNG.
            // The tolerance is for the colours.
            EXPECT_EQ(pixels[i] >> 24, merged[i] >> 24) << "alpha of pixel " << i;
            EXPECT_TRUE(ColorNear(pixels[i], merged[i], c.tolerance)) << "pixel " << i;
        }
    }
}

TEST_F(TextureNameTest, MaskOfAnotherSizeMergesOverTheCommonAreaWithAMessage)
{
    WritePng("big.png", 3, 1, {0xFF111111u, 0xFF222222u, 0xFF333333u});
    // The sizes share an area of 2 x 1, so the mask's top row gives alphas 0x40 and 0x80. The
    // third pixel has no mask and keeps 0xFF; a mask read as one flat run would give it 0xC0.
    WritePng("small.png", 2, 2, {0xFF400000u, 0xFF800000u, 0xFFC00000u, 0xFFF00000u});
    TDebugCapture capture;
    TSurfaceTexturePtr texture = TSurfaceTexture::Get(Name("big.png?mask=user:small.png"), true);
    // A difference in size is reported but does not fail the load.
    ASSERT_TRUE(texture);
    EXPECT_TRUE(capture.Contains("ERROR: Attempting to merge two textures that don't have identical dimensions! "
                                 "[user:big.png?mask=user:small.png][]"))
        << capture.Text();
    EXPECT_EQ(LockedPixels(texture), (std::vector<uint32_t>{0x40111111u, 0x80222222u, 0xFF333333u}));
}

TEST_F(TextureNameTest, MissingOrUndecodableMaskFailsTheLoad)
{
    WritePng("a.png", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    TPvrFixture pvrMask;
    pvrMask.width = pvrMask.height = 2;
    // 2 x 2 pixels of 4 bytes each.
    pvrMask.data.assign(16, 255);
    ASSERT_TRUE(WriteBytes(Path("m.pvr"), BuildPvr(pvrMask)));
    TDebugCapture capture;
    // The colour picture is fine, yet no texture comes back: a mask that was asked for and cannot
    // be had is not skipped.
    EXPECT_FALSE(TSurfaceTexture::Get(Name("a.png?mask=user:none.png"), true));
    // This mask exists, but masks are read as PNG or JPEG, whatever other formats a texture itself
    // may load from.
    EXPECT_FALSE(TSurfaceTexture::Get(Name("a.png?mask=user:m.pvr"), true));
    EXPECT_TRUE(capture.Contains("neither a PNG nor a JPEG")) << capture.Text();
}

TEST_F(TextureNameTest, ImageLargerThanTheDeviceTakesLoadsOnlyAsSlow)
{
    // One pixel over the device's limit, whatever that is, and one pixel high to keep the picture
    // small.
    const int tooWide = TTexture::GetMaxTextureSize() + 1;
    WritePng("wide.png", tooWide, 1, std::vector<uint32_t>(size_t(tooWide), 0xFF00FF00u));
    {
        TDebugCapture capture;
        EXPECT_FALSE(TSurfaceTexture::Get(Name("wide.png"), true));
        EXPECT_TRUE(capture.Contains("PNG image user:wide.png is " + std::to_string(tooWide) + "x1, larger than the " +
                                     std::to_string(tooWide - 1) + " allowed; it is not decoded"))
            << capture.Text();
    }
    for (const char* name : {"wide.png?slow", "wide.png?simple"})
    {
        TSurfaceTexturePtr texture = TSurfaceTexture::Get(Name(name), true);
        ASSERT_TRUE(texture) << name;
        EXPECT_TRUE(texture->IsSlow());
        // A slow texture keeps its full width; it is not scaled down to what the device takes.
        EXPECT_EQ(texture->GetWidth(), uint32_t(tooWide));
    }
    TPlatform::SetConfig("autoslow", "1");
    // With the setting on, no slow flag is needed. The "alpha" flag makes this a new name,
    // distinct from the one refused above.
    TSurfaceTexturePtr automatic = TSurfaceTexture::Get(Name("wide.png?alpha"), true);
    ASSERT_TRUE(automatic);
    EXPECT_TRUE(automatic->IsSlow());

    // A slow texture draws nothing.
    ClearScreen(0, 0, 0);
    BeginFrame();
    automatic->DrawSprite(TopLeftAt(0, 0, 1.0f));
    EndFrame();
    // The image would cover y 0 from the left edge, so this pixel would be green had anything been
    // drawn.
    EXPECT_TRUE(ColorNear(Pixel(5, 0), 0x000000u));
}

// A few hundred bytes of JPEG announcing 16384 x 16384 pixels: refused from its header, at
// once, unless the texture may be a memory image; the readers' own cap holds even then.
TEST_F(TextureNameTest, HugeSizeInAHeaderIsRefusedBeforeDecoding)
{
    const std::vector<uint8_t> pixels(8 * 8 * 4, 90);
    ASSERT_TRUE(EzJpegSaveImage(Name("source.jpg"), 0.8f, 8, 8, 32, pixels.data()));
    std::vector<uint8_t> claim = ReadBytes(Path("source.jpg"));
    // Just the size in the header changes; the compressed data stays that of the 8 x 8 picture.
    SetJpegFrameSize(claim, 16384, 16384);
    ASSERT_TRUE(WriteBytes(Path("claim.jpg"), claim));
    // The same bytes are patched again: one pixel wider than the 16384 the readers accept, but few
    // pixels in total, so the side length alone must cause the refusal.
    SetJpegFrameSize(claim, 16385, 8);
    ASSERT_TRUE(WriteBytes(Path("beyond.jpg"), claim));

    const int maxSize = TTexture::GetMaxTextureSize();
    const struct
    {
        const char* name;
        // The first line stops before the limit, which depends on the device. The second names the
        // readers' fixed cap, the one left once "slow" lifts the device's.
        const char* line;
    } cases[] = {
        {"claim.jpg", "is 16384x16384, larger than the "},
        {"beyond.jpg?slow", "is 16385x8, larger than the 16384 allowed"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TDebugCapture capture;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(TSurfaceTexture::Get(Name(c.name), true));
        // Decoded at 4 bytes per pixel, 16384 x 16384 would need 1 GiB. The time limit fails a
        // reader that starts on that before it looks at the size.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        EXPECT_TRUE(capture.Contains(c.line)) << capture.Text();
    }
    // The unpatched file loads, so the two refusals come from the claimed size and not from a bad
    // JPEG.
    EXPECT_TRUE(TSurfaceTexture::Get(Name("source.jpg"), true)) << "the true file within " << maxSize;
}

TEST_F(TextureNameTest, UnnamedTextureIsKeyedByItsWholeAddress)
{
    TTexturePtr texture = TTexture::Create(8, 8, true, TTexture::kTexturePlain, "");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetStatus(), TAsset::kLoaded);
    // Enough for 16 hexadecimal digits, the 6 characters of the suffix and the closing zero: 23 in
    // all.
    char expected[32];
    std::snprintf(expected, sizeof expected, "%" PRIxPTR ":tex:r", reinterpret_cast<uintptr_t>(texture.get()));
    // Taken while the texture lives, because the key is built from its address and is needed after
    // the reset.
    const str key = TTextureData::RawTextureHandle(texture.get());
    EXPECT_EQ(key, str(expected));
    EXPECT_EQ(mManager->GetAsset(key), texture);
    // The key is removed with the texture.
    texture.reset();
    // The manager's entry does not keep the texture alive: dropping the test's pointer is enough
    // to end both.
    EXPECT_FALSE(mManager->GetAsset(key));
}

} // namespace
} // namespace VT51::test
