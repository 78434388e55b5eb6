// No picture of the asset pack is drawn with its own file name printed on it: every picture's
// name is rendered with the asset generator's block font, at the sizes and half-pixel offsets it
// prints at, and looked for in the picture as a pattern whose inked pixels, all of one
// brightness, stand apart from the evenly bright uninked pixels between and around them, dark on
// light or light on dark.
// With OX_TEST_ASSET_TREE set, the check reads that tree instead of this one.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "caption.h"
#include "support/asset_names.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

// A picture's brightness, 0 to 255 a pixel, laid over a mid grey so that see-through pixels
// count as the grey they show.
struct TBrightness
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;

    int At(int x, int y) const { return values[size_t(y) * size_t(width) + size_t(x)]; }
};

std::optional<TBrightness> ReadBrightness(const fs::path& file)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        return std::nullopt;
    TBrightness out{int(image.width), int(image.height), std::vector<uint8_t>(size_t(image.width) * image.height)};
    for (size_t i = 0; i < out.values.size(); ++i)
    {
        const uint8_t* p = &rgba[i * 4];
        const int luma = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
        out.values[i] = uint8_t((luma * p[3] + 128 * (255 - p[3])) / 255);
    }
    return out;
}

// The text's shape as the generator prints it: the pixels its ink covers most ("ink") and the
// pixels of its backing box that no ink touches ("gaps"), as offsets from the box's top left
// corner.
struct TTextShape
{
    int width = 0;
    int height = 0;
    std::vector<std::pair<int, int>> ink;
    std::vector<std::pair<int, int>> gaps;
};

TTextShape Shape(const std::string& text, float pixel, float offsetX, float offsetY)
{
    // The text as printed, its backing box reaching a font pixel beyond it on every side; the
    // box drawn alone tells which pixels the backing covers.
    const int width = int(makeassets::CaptionWidth(text, pixel) + 3 * pixel + 1), height = int(8 * pixel + 1);
    makeassets::TCanvas ink(width, height), box(width, height);
    makeassets::Caption(ink, pixel + offsetX, pixel + offsetY, text, pixel, {0, 0, 0, 255}, {0, 0, 0, 0});
    makeassets::Caption(box, pixel + offsetX, pixel + offsetY, text, pixel, {0, 0, 0, 0}, {0, 0, 0, 255});
    // Off the pixel grid a font pixel covers its neighbours in part and no pixel whole: the ink is
    // then the pixels covered nearly as much as the most covered ones.
    int most = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            most = std::max(most, int(ink.At(x, y).a));
    TTextShape shape{width, height, {}, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int cover = ink.At(x, y).a;
            if (cover > 0 && cover * 10 >= most * 7)
                shape.ink.emplace_back(x, y);
            else if (cover == 0 && box.At(x, y).a > 0)
                shape.gaps.emplace_back(x, y);
        }
    // Trimmed to the pixels it touches, so that a name printed along a picture's edge fits.
    int left = width, top = height, right = 0, bottom = 0;
    for (const auto* pixels : {&shape.ink, &shape.gaps})
        for (const auto& [x, y] : *pixels)
        {
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    for (auto* pixels : {&shape.ink, &shape.gaps})
        for (auto& [x, y] : *pixels)
        {
            x -= left;
            y -= top;
        }
    shape.width = right - left;
    shape.height = bottom - top;
    return shape;
}

// Whether the shape stands in the picture at (left, top): every inked pixel darker than every
// gap by the margin, or every one lighter. Reading ink and gaps in turn gives up on most places
// after a few pixels.
bool StandsAt(const TBrightness& picture, const TTextShape& shape, int left, int top)
{
    // The ink apart from the gaps by the margin; each even within the spread (a printed name is one
    // ink on one backing, which lets only a little of the picture through).
    constexpr int kMargin = 48, kSpread = 96;
    int inkLow = 255, inkHigh = 0, gapLow = 255, gapHigh = 0;
    const size_t count = std::max(shape.ink.size(), shape.gaps.size());
    for (size_t i = 0; i < count; ++i)
    {
        if (i < shape.ink.size())
        {
            const int v = picture.At(left + shape.ink[i].first, top + shape.ink[i].second);
            inkLow = std::min(inkLow, v);
            inkHigh = std::max(inkHigh, v);
        }
        if (i < shape.gaps.size())
        {
            const int v = picture.At(left + shape.gaps[i].first, top + shape.gaps[i].second);
            gapLow = std::min(gapLow, v);
            gapHigh = std::max(gapHigh, v);
        }
        const bool darkOnLight = inkHigh + kMargin <= gapLow, lightOnDark = gapHigh + kMargin <= inkLow;
        if ((!darkOnLight && !lightOnDark) || inkHigh - inkLow > kSpread || gapHigh - gapLow > kSpread)
            return false;
    }
    return true;
}

// Where the text is printed in the picture, at any size and offset the generator prints at.
std::optional<std::pair<int, int>> FindText(const TBrightness& picture, const std::string& text)
{
    for (const float pixel : {1.0f, 2.0f})
        for (const float offsetX : {0.0f, 0.5f})
            for (const float offsetY : {0.0f, 0.5f})
            {
                const TTextShape shape = Shape(text, pixel, offsetX, offsetY);
                if (shape.ink.empty())
                    continue;
                for (int top = 0; top + shape.height <= picture.height; ++top)
                    for (int left = 0; left + shape.width <= picture.width; ++left)
                        if (StandsAt(picture, shape, left, top))
                            return std::pair{left, top};
            }
    return std::nullopt;
}

TEST(PackCaptions, TheSearchFindsANamePrintedAtEverySizeAndOffsetOnAnyBackground)
{
    struct
    {
        float pixel, x, y;
        makeassets::TRgba ground, ink, backing;
    } cases[] = {
        {1, 7, 9, {120, 80, 40, 255}, {40, 30, 60, 255}, {255, 255, 255, 200}},   // dark on a light box
        {1, 6.5f, 12, {0, 0, 0, 0}, {40, 30, 60, 255}, {255, 255, 255, 200}},     // centred on a half pixel
        {2, 6, 20, {150, 105, 65, 255}, {255, 250, 225, 255}, {20, 20, 30, 200}}, // light on dark, large
    };
    for (const auto& c : cases)
    {
        makeassets::TCanvas canvas(96, 40, c.ground);
        canvas.Disc(20, 20, 14, {200, 60, 50, 255});
        makeassets::Caption(canvas, c.x, c.y, "wall01", c.pixel, c.ink, c.backing);
        TBrightness picture{canvas.Width(), canvas.Height(), {}};
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
            {
                const makeassets::TRgba p = canvas.At(x, y);
                const int luma = (p.r * 299 + p.g * 587 + p.b * 114) / 1000;
                picture.values.push_back(uint8_t((luma * p.a + 128 * (255 - p.a)) / 255));
            }
        EXPECT_TRUE(FindText(picture, "wall01").has_value())
            << "printed at pixel " << c.pixel << ", (" << c.x << ", " << c.y << ")";
        EXPECT_FALSE(FindText(picture, "floor01").has_value()) << "another name found at pixel " << c.pixel;
    }
}

TEST(PackCaptions, NoPictureOfThePackCarriesItsOwnName)
{
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(AssetsFolder()))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".png")
            continue;
        const std::optional<TBrightness> picture = ReadBrightness(entry.path());
        ASSERT_TRUE(picture) << entry.path() << " cannot be read";
        ++pictures;
        const std::string name = entry.path().stem().string();
        if (const auto at = FindText(*picture, name))
            ADD_FAILURE() << fs::relative(entry.path(), AssetsFolder()).generic_string() << " prints its own name \""
                          << name << "\" at (" << at->first << ", " << at->second << ")";
    }
    EXPECT_GT(pictures, 0) << "no picture found in " << AssetsFolder();
}

// A seat's colour-streak mark tells the bonus the next guest of its colour earns there: each of
// its three frames prints "x2", "x3" or "x4" (not a row of dots, which reads as something left on
// the chair).
TEST(PackCaptions, EverySeatsStreakMarkPrintsItsBonus)
{
    for (const char* world : {"pirate_ship", "log_ride", "haunted_house", "submarine", "tree_top"})
    {
        const fs::path file = AssetsFolder() / "restaurants" / world / "chairs/chair_nums.png";
        const std::optional<TBrightness> strip = ReadBrightness(file);
        ASSERT_TRUE(strip) << file;
        const int frameWidth = strip->width / 3;
        for (int frame = 0; frame < 3; ++frame)
        {
            TBrightness mark{frameWidth, strip->height, {}};
            for (int y = 0; y < strip->height; ++y)
                for (int x = 0; x < frameWidth; ++x)
                    mark.values.push_back(uint8_t(strip->At(frame * frameWidth + x, y)));
            const std::string bonus = "x" + std::to_string(frame + 2);
            EXPECT_TRUE(FindText(mark, bonus).has_value())
                << world << ": frame " << frame << " does not print " << bonus;
        }
    }
}

} // namespace
} // namespace VT51::Testing
