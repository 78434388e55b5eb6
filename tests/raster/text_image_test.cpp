// "Whisk 123" set in the built-in font into a memory target, saved for a person to look at and
// compared with the reference picture in tests/raster/reference/.
// Set OX_UPDATE_REFERENCE_IMAGES=1 to rewrite the reference after an intended change.
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ox/mvecfont.h"
#include "raster_fixture.h"
#include "support/gl_test_context.h"

namespace VT51::test {
namespace {

bool LoadPng(const std::string& path, std::vector<std::uint8_t>* rgba, int* width, int* height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    rgba->assign(PNG_IMAGE_SIZE(image), 0);
    *width = int(image.width);
    *height = int(image.height);
    const bool ok = png_image_finish_read(&image, nullptr, rgba->data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

using TextImageTest = RasterTest;

TEST_F(TextImageTest, WhiskMatchesTheReferencePicture)
{
    const TMvecFont font(GetDefaultFontImage().bytes, GetDefaultFontImage().size);
    TMemoryTarget target(180, 44, TColor32(255, 255, 255, 255));
    draw->SetColor(1, TColor(0.1f, 0.2f, 0.5f, 1.0f), 1.0f);
    const TTextLayout layout{font, 32};
    draw->Start(6.0f, 2.0f + layout.Baseline(), target.Target());
    layout.Draw(draw, "Whisk 123");
    draw->Stop();
    const std::vector<std::uint8_t> rgba = target.Rgba();
    EXPECT_TRUE(SavePng(TestOutputDir() + "/whisk123.png", rgba, target.width, target.height));

    const std::string reference = std::string(OX_TEST_SOURCE_DIR) + "/tests/raster/reference/whisk123.png";
    const char* update = std::getenv("OX_UPDATE_REFERENCE_IMAGES");
    if (update && std::string(update) == "1")
    {
        ASSERT_TRUE(SavePng(reference, rgba, target.width, target.height));
        GTEST_SKIP() << "reference picture rewritten";
    }
    std::vector<std::uint8_t> expected;
    int width = 0, height = 0;
    ASSERT_TRUE(LoadPng(reference, &expected, &width, &height)) << reference;
    ASSERT_EQ(width, target.width);
    ASSERT_EQ(height, target.height);
    // Small differences in float rounding may move an edge pixel by a level or two.
    int differing = 0, worst = 0;
    for (std::size_t i = 0; i < rgba.size(); ++i)
    {
        const int d = std::abs(int(rgba[i]) - int(expected[i]));
        worst = std::max(worst, d);
        differing += d > 4;
    }
    EXPECT_LE(differing, int(rgba.size() / 200));
    EXPECT_LE(worst, 80);
    // The text is there: dark ink on the white page.
    int ink = 0;
    for (TColor32 p : target.pixels)
        ink += p.Red() < 128;
    EXPECT_GT(ink, 300);
}

} // namespace
} // namespace VT51::test
