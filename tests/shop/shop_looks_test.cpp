// The shop's preview of each world shows that world's own room: every look of an upgrade is drawn
// with the picture its level shows of the same thing (the heroine, the cook or granny, the coffee
// and cola machines, the stoves), in that picture's colours; the room's centre table is the one its
// level's room has.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/asset_names.h"
#include "support/picture_colours.h"

using namespace VT51;
using Testing::TPictureColours;

namespace {

struct TLookOf
{
    const char* look;  // the shop's picture
    const char* level; // the level's picture of the same thing
};

// A world's looks and the level pictures they show.
struct TWorldLooks
{
    const char* world;
    std::vector<TLookOf> looks;
};

const TWorldLooks kWorlds[] = {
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
    for (const TWorldLooks& world : kWorlds)
        for (const TLookOf& of : world.looks)
        {
            const TPictureColours look = Picture(of.look), level = FirstFrame(of.level);
            ASSERT_TRUE(look.Loaded()) << of.look;
            ASSERT_TRUE(level.Loaded()) << of.level;
            for (uint32_t colour : level.Main(3))
                EXPECT_GE(look.Count(colour), level.Count(colour) * kLevelColourShare)
                    << world.world << ": " << of.look << " lacks " << of.level << "'s colour #" << std::hex << colour;
        }
}

// A look and the level object file whose first level places the same thing: the preview shows the
// room as the level does, so each look stands on its thing's place (in the story's shop and the
// expert mode's).
struct TPlaceOf
{
    const char* upgrade; // the shop file's element
    const char* object;  // the world's object file, without extension
};

const TPlaceOf kPlaces[] = {
    {"morva_speed_up", "o_granny"}, {"cola_double", "o_cola"},
    {"coffee", "o_coffee"},         {"mr_double", "o_stove"},
    {"jukebox", "o_jukebox"},       {"chili", "o_chili"},
    {"heater", "o_food_holder_1"},  {"heater_two_places", "o_food_holder_2"},
};

// Where the shop file stands the look and where the object's first level stands the thing, as
// "x y"; empty when the file does not say.
std::string ShopPlace(const std::string& shop, const char* upgrade)
{
    const std::regex place("<" + std::string(upgrade) + R"re(\b[^>]*\bpos_x="([-\d.]+)"\s+pos_y="([-\d.]+)")re");
    std::smatch found;
    return std::regex_search(shop, found, place) ? found[1].str() + " " + found[2].str() : std::string();
}

std::string LevelPlace(const std::string& object)
{
    static const std::regex kPlace(R"re(<level1\b[^>]*\bpos="([^"]*)")re");
    std::smatch found;
    return std::regex_search(object, found, kPlace) ? found[1].str() : std::string();
}

TEST(ShopLooks, EveryLookStandsWhereItsLevelStandsTheSameThing)
{
    for (const char* world : {"log_ride", "haunted_house", "submarine", "tree_top"})
    {
        const std::filesystem::path folder = Testing::AssetsFolder() / "config" / world;
        for (const char* file : {"shop.xml", "shop_expert.xml"})
        {
            const std::string shop = Testing::ReadText(folder / file);
            ASSERT_FALSE(shop.empty()) << world << "/" << file;
            for (const TPlaceOf& of : kPlaces)
            {
                const std::string level = LevelPlace(Testing::ReadText(folder / (std::string(of.object) + ".xml")));
                ASSERT_FALSE(level.empty()) << world << ": " << of.object;
                EXPECT_EQ(level, ShopPlace(shop, of.upgrade)) << world << "/" << file << ": " << of.upgrade;
            }
            // Objects only some worlds' levels build, checked where the world's level has them; the
            // granny's burners are laid out about her place.
            const struct
            {
                const char* upgrade;
                const char* object;
                const char* builtWith;
            } kWhereBuilt[] = {{"meat_grinder_speed", "o_meat_chopper", "o_meat_chopper"},
                               {"meat_grinder_plate", "o_minced_meat", "o_minced_meat"},
                               {"mc_two_places", "o_granny", "o_primus"}};
            for (const auto& of : kWhereBuilt)
                if (std::filesystem::exists(folder / (std::string(of.builtWith) + ".xml")))
                    EXPECT_EQ(LevelPlace(Testing::ReadText(folder / (std::string(of.object) + ".xml"))),
                              ShopPlace(shop, of.upgrade))
                        << world << "/" << file << ": " << of.upgrade;
        }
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
