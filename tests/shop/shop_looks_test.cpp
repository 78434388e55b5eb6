// The shop's preview of each world shows that world's own room: every look of an upgrade is drawn
// with the picture its level shows of the same thing (the heroine, the cook or granny, the coffee
// and cola machines, the stoves), in that picture's colours; the room's centre table is the one its
// level's room has.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/asset_names.h"
#include "support/picture_colours.h"

using namespace VT51;
using Testing::TPictureColours;

namespace {

struct sLookOf
{
    const char* look;  // the shop's picture
    const char* level; // the level's picture of the same thing
};

// A world's looks and the level pictures they show.
struct sWorldLooks
{
    const char* world;
    std::vector<sLookOf> looks;
};

const sWorldLooks kWorlds[] = {
    {"pirate_ship",
     {{"shop/common/objects/ketta/upg01", "ketta/stand"},
      {"shop/pirate_ship/objects/morva/upg01", "chef/stand"},
      {"shop/pirate_ship/objects/coffee_st/upg02", "restaurants/pirate_ship/objects/coffee_st/coffee_st01"},
      {"shop/pirate_ship/objects/cola_st/cola01", "restaurants/pirate_ship/objects/cola_ice_st/barrel"},
      {"shop/pirate_ship/objects/main_left/upg01", "restaurants/pirate_ship/objects/main_left/bakeware01"}}},
    {"log_ride",
     {{"shop/log_ride/objects/morva/granny", "restaurants/log_ride/kitchen/granny/granny"},
      {"shop/log_ride/objects/morva/upg01", "restaurants/log_ride/kitchen/granny/granny"},
      {"shop/log_ride/objects/coffee_st/upg02", "restaurants/log_ride/kitchen/coffee_machine"},
      {"shop/log_ride/objects/cola_st/cola01", "restaurants/log_ride/kitchen/cola_machine"},
      {"shop/log_ride/objects/main_right/upg01", "restaurants/log_ride/kitchen/stove/stove"},
      {"shop/log_ride/objects/primus/primus01", "restaurants/log_ride/kitchen/granny/primus"}}},
    // The haunted house cooks with the log ride's machines and stoves.
    {"haunted_house",
     {{"shop/haunted_house/objects/morva/upg01", "restaurants/haunted_house/kitchen/granny/granny"},
      {"shop/haunted_house/objects/coffee_st/upg02", "restaurants/log_ride/kitchen/coffee_machine"},
      {"shop/haunted_house/objects/cola_st/cola01", "restaurants/log_ride/kitchen/cola_machine"},
      {"shop/haunted_house/objects/main_right/upg03", "restaurants/log_ride/kitchen/stove/stove"},
      {"shop/haunted_house/objects/food_holder_st/food_holder01", "restaurants/log_ride/kitchen/holder"}}},
    {"submarine",
     {{"shop/submarine/objects/morva/upg01", "restaurants/submarine/kitchen/granny/granny"},
      {"shop/submarine/objects/cola_st/cola01", "restaurants/submarine/kitchen/cola_machine"},
      {"shop/submarine/objects/main_right/upg01", "restaurants/submarine/kitchen/stove/stove"}}},
    {"tree_top",
     {{"shop/tree_top/objects/morva/granny", "restaurants/tree_top/kitchen/granny/granny"},
      {"shop/tree_top/objects/cola_st/cola01", "restaurants/tree_top/kitchen/cola_machine"},
      {"shop/tree_top/objects/main_right/upg01", "restaurants/tree_top/kitchen/stove/stove"}}},
};

// Each main colour of the level picture's first frame shows in the look over at least this share
// of the pixels it has in the frame (the look may cover part of it with what stands on it).
constexpr double kLevelColourShare = 0.25;

TPictureColours Picture(const std::string& name)
{
    return TPictureColours(Testing::AssetsFolder() / (name + ".png"));
}

// The first frame of a level picture (a strip's frames lie side by side; a still is one frame).
TPictureColours FirstFrame(const std::string& name)
{
    static const std::regex kFrameWidth(R"re(<frame\b[^>]*\bw="(\d+)")re");
    const std::string sequence = Testing::ReadText(Testing::AssetsFolder() / (name + ".xml"));
    std::smatch width;
    const int frameWidth = std::regex_search(sequence, width, kFrameWidth) ? std::stoi(width[1]) : 0;
    return TPictureColours(Testing::AssetsFolder() / (name + ".png"), frameWidth);
}

TEST(ShopLooks, EveryWorldsLooksAreDrawnWithItsLevelsPictures)
{
    for (const sWorldLooks& world : kWorlds)
        for (const sLookOf& of : world.looks)
        {
            const TPictureColours look = Picture(of.look), level = FirstFrame(of.level);
            ASSERT_TRUE(look.Loaded()) << of.look;
            ASSERT_TRUE(level.Loaded()) << of.level;
            for (uint32_t colour : level.Main(3))
                EXPECT_GE(look.Count(colour), level.Count(colour) * kLevelColourShare)
                    << world.world << ": " << of.look << " lacks " << of.level << "'s colour #" << std::hex << colour;
        }
}

TEST(ShopLooks, TheRoomsCentreTableIsTheOneItsLevelHas)
{
    for (const char* world : {"log_ride", "haunted_house"})
    {
        const std::string folder = std::string("restaurants/") + world + "/interior/";
        EXPECT_EQ(0.0, Picture(folder + "center_table01").DifferenceFrom(Picture(folder + "center_table_w1"))) << world;
    }
}

} // namespace
