// Where the shop draws an upgrade's look in the restaurant worlds: at the place where the level
// then stands the object the upgrade changes, in both modes' shop files (the game's own asset
// folder). A look made of several of the level's pictures is laid out about the object's place.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/asset_names.h"

namespace VT51::Testing {
namespace {

// The shop file's place of the element, when it sells it ("x y"; empty otherwise).
std::string SoldAt(const std::string& shop, const std::string& element)
{
    std::smatch found;
    const std::regex place("<" + element + " cost=\"(\\d+)\"[^>]*pos_x=\"(-?\\d+)\" pos_y=\"(-?\\d+)\"");
    if (!std::regex_search(shop, found, place) || found[1].str() == "99999")
        return "";
    return found[2].str() + " " + found[3].str();
}

// The place the object file gives its first level ("x y"; empty without one).
std::string LevelPlace(const std::string& object)
{
    std::smatch found;
    return std::regex_search(object, found, std::regex("<level1\\b[^>]*?\\bpos=\"(-?\\d+ -?\\d+)\"")) ? found[1].str()
                                                                                                      : "";
}

TEST(RoomLookPlaces, EverySoldLookStandsWhereTheLevelStandsItsObject)
{
    const struct
    {
        const char* element;  // the upgrade's element of the shop file
        const char* object;   // the level's object file it changes
        const char* onlyWith; // a file of the world without which the level has no such object
    } kLooks[] = {
        {"meat_grinder_speed", "o_meat_chopper", nullptr},
        {"meat_grinder_plate", "o_minced_meat", nullptr},
        // The granny's burners are laid out about her place.
        {"mc_two_places", "o_granny", "o_primus"},
        {"morva_speed_up", "o_granny", nullptr},
        {"coffee", "o_coffee", nullptr},
        {"coffee_power_up", "o_coffee", nullptr},
        {"chili", "o_chili", nullptr},
        {"chili_power_up", "o_chili", nullptr},
        {"jukebox", "o_jukebox", nullptr},
        {"jukebox_power_up", "o_jukebox", nullptr},
        {"heater", "o_food_holder_1", nullptr},
        {"heater_two_places", "o_food_holder_2", nullptr},
        {"cola_double", "o_cola", nullptr},
        {"cola_speed_up", "o_cola", nullptr},
    };
    int checked = 0;
    for (const char* world : {"log_ride", "haunted_house", "submarine", "tree_top"})
    {
        const std::filesystem::path folder = AssetsFolder() / "config" / world;
        for (const char* file : {"shop.xml", "shop_expert.xml"})
        {
            const std::string shop = ReadText(folder / file);
            ASSERT_FALSE(shop.empty()) << folder / file;
            for (const auto& look : kLooks)
            {
                const std::string sold = SoldAt(shop, look.element);
                const auto object = folder / (std::string(look.object) + ".xml");
                if (sold.empty() || !std::filesystem::exists(object) ||
                    (look.onlyWith && !std::filesystem::exists(folder / (std::string(look.onlyWith) + ".xml"))))
                    continue;
                EXPECT_EQ(LevelPlace(ReadText(object)), sold) << world << "/" << file << " " << look.element;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 80);
}

} // namespace
} // namespace VT51::Testing
