// The sample animation "samples/assets/anims/signal": its sheet picture is the one SampleSheetPixels
// makes (run with OX_WRITE_SAMPLE_ASSETS=1 to write it again), and its ".ani" form, made from
// the XML by the aniwrite tool (tests/anim/data/signal.ani), reads to the same animation.
#include "anim_fixture.h"
#include "core/anim/ani_writer.h"
#include "ox/imagefile.h"
#include "sample_sheet.h"
#include "support/image_fixtures.h"

#include <cstdlib>
#include <filesystem>

namespace VT51::test {
namespace {

// Builds the name the engine's readers take for a file in the source tree. The std::filesystem
// calls below use the same folder without the "::" prefix.
str SourceFile(const char* relative)
{
    return str("::") + OX_TEST_SOURCE_DIR + "/" + relative;
}

// When the variable is set, the picture is written first and then goes through the same
// comparison, so a rewrite is checked too.
TEST(SampleAssetTest, TheSheetPictureIsTheGeneratedOne)
{
    const std::vector<uint32_t> expected = SampleSheetPixels();
    const str picture = SourceFile("samples/assets/anims/signal.png");
    if (std::getenv("OX_WRITE_SAMPLE_ASSETS"))
    {
        // The "user:" name saves into this folder, so the folder has to live until the copy into
        // the source tree is done.
        TScratchFolder folder;
        ASSERT_TRUE(EzPngSaveImage("user:signal.png", 0.0f, kSheetWidth, kSheetHeight, kSheetWidth * 4,
                                   reinterpret_cast<const uint8_t*>(expected.data())));
        std::filesystem::copy_file(folder.Path("signal.png"),
                                   std::string(OX_TEST_SOURCE_DIR) + "/samples/assets/anims/signal.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    bool hasAlpha = false;
    ASSERT_TRUE(EzPngLoadImage(picture, &pixels, &width, &height, nullptr, &hasAlpha));
    // Copied out before the loader's buffer is freed. The length comes from the size the file
    // really has, so a sheet of another size fails the comparison instead of being read past its
    // end.
    const std::vector<uint32_t> actual(reinterpret_cast<uint32_t*>(pixels),
                                       reinterpret_cast<uint32_t*>(pixels) + size_t(width) * size_t(height));
    EzPngFreeImage(pixels);
    EXPECT_EQ(kSheetWidth, width);
    EXPECT_EQ(kSheetHeight, height);
    EXPECT_EQ(expected, actual);
}

// Each reader fills a texture of its own, straight from the path given to it. The two results are
// compared as a whole, then the ".ani" one is checked against fixed values: four frames, and 0.4 s
// for "cycle".
TEST_F(AnimTest, TheSampleReadsTheSameAsXmlAndAsTheAniTheToolMade)
{
    auto xml = Texture("signal.xml");
    auto ani = Texture("signal.ani");
    ASSERT_TRUE(xml->ParseFromXML(SourceFile("samples/assets/anims/signal.xml")));
    ASSERT_TRUE(ani->ParseFromANI(SourceFile("tests/anim/data/signal.ani")));
    str difference;
    EXPECT_TRUE(SameAnimation(*xml->GetData(), *ani->GetData(), &difference)) << difference.get_utf8();
    EXPECT_EQ(4, ani->GetData()->GetFrameCount());
    ASSERT_TRUE(ani->Get2dAnimation("cycle"));
    EXPECT_FLOAT_EQ(0.4f, ani->Get2dAnimation("cycle")->GetDuration());
}

} // namespace
} // namespace VT51::test
