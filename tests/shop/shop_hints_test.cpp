// The shop's hints name what the shop and the level then draw (the game's own asset folder): the
// rug's two options by the colour of their icons and rugs in every world, and the looks a world
// draws differently from the others by what they show.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/asset_names.h"
#include "support/picture_colours.h"

namespace VT51::Testing {
namespace {

enum class eHue
{
    kRed,
    kBlue,
};

bool IsOfHue(uint32_t rgb, eHue hue)
{
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    return hue == eHue::kRed ? r >= g + 60 && r >= b + 50 : b >= r + 40 && b >= g + 20;
}

// The drawn pixels of the hue, counted by looking at every pixel of the picture.
int PixelsOfHue(const std::filesystem::path& file, eHue hue)
{
    const TPictureColours picture(file);
    EXPECT_TRUE(picture.Loaded()) << file;
    int count = 0;
    for (uint32_t rgb : picture.Main(64))
        if (IsOfHue(rgb, hue))
            count += picture.Count(rgb);
    return count;
}

// The hint label the world's shop file gives the option, and that label's text.
std::string HintText(const std::string& world, const std::string& option)
{
    const std::string shop = ReadText(AssetsFolder() / "config" / world / "shop.xml");
    std::smatch label;
    if (!std::regex_search(shop, label, std::regex("<" + option + " [^>]*hint_label=\"([a-z0-9_]+)\"")))
        return "";
    const std::string strings = ReadText(AssetsFolder() / "strings.xml");
    std::smatch text;
    const std::regex row(">" + label[1].str() + "<.*?<Data ss:Type=\"String\">([^<]*)<");
    return std::regex_search(strings, text, row) ? text[1].str() : "";
}

TEST(RugOptions, TheHintsColourIsTheIconsAndTheRugsInEveryWorld)
{
    const struct
    {
        const char* option; // the shop file's element
        const char* picture;
        const char* word;
        eHue hue, other;
    } kOptions[] = {
        {"floor_decor1", "floor_decor01", "red", eHue::kRed, eHue::kBlue},
        {"floor_decor2", "floor_decor02", "blue", eHue::kBlue, eHue::kRed},
    };
    for (const char* world : {"pirate_ship", "log_ride", "haunted_house", "submarine", "tree_top"})
        for (const auto& o : kOptions)
        {
            SCOPED_TRACE(std::string(world) + " " + o.option);
            const std::string hint = HintText(world, o.option);
            EXPECT_NE(std::string::npos, hint.find(std::string(" ") + o.word + " ")) << hint;
            for (const std::filesystem::path& file :
                 {AssetsFolder() / "shop" / world / "icons/interior" / (std::string(o.picture) + ".png"),
                  AssetsFolder() / "restaurants" / world / "interior" / (std::string(o.picture) + ".png")})
                EXPECT_GT(PixelsOfHue(file, o.hue), 2 * PixelsOfHue(file, o.other)) << file;
        }
}

// The granny's second burner on the log ride (the other worlds widen the centre table), and the
// tree tops' wall pieces, which are the log ride's in leafy colours.
TEST(ShopHints, NameTheWorldsOwnLooks)
{
    const struct
    {
        const char* world;
        const char* element;
        const char* word;
    } kHints[] = {
        {"log_ride", "mc_two_places", "burner"},  {"haunted_house", "mc_two_places", "centre table"},
        {"tree_top", "interior01_1", "painting"}, {"tree_top", "interior02_1", "paddles"},
        {"tree_top", "interior03_1", "clock"},    {"log_ride", "interior03_1", "clock"},
    };
    for (const auto& h : kHints)
        EXPECT_NE(std::string::npos, HintText(h.world, h.element).find(h.word))
            << h.world << " " << h.element << ": " << HintText(h.world, h.element);
}

} // namespace
} // namespace VT51::Testing
