// The dish of the day from every minigame to the level after it, in every world, for every level
// a minigame comes before (the story's and the expert's): the minigame the story opens reads its
// own level file (or the game's default one) and plays for the dish it shows; that file's dish type
// is the one the next level puts on its counter, and the counter has that dish in that world.
// What a game shows: flip the plate the plate of its needed type (plate type t of a world shows the
// world's dish of the day of type t; the pirate ship has one dish of the day, 20100, on plate 1),
// the hidden-object game and the stacker the dish picture of their file, named after the world and
// the dish type, up in the air the recipe it asks for, product by product.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "minigames/flip_the_plate/level.h"
#include "minigames/hog/level.h"
#include "minigames/stacker/level.h"
#include "minigames/up_in_the_air/level.h"
#include "ox/xml.h"
#include "toolkit/gametags.h"
#include "restaurant/play/level.h"
#include "shell/utils.h"
#include "support/asset_names.h"

using namespace VT51;

namespace minigame_test {
namespace {

namespace fs = std::filesystem;

const char* const kWorldFolders[] = {"pirate_ship", "log_ride", "haunted_house", "submarine", "tree_top"};
constexpr int kStoryWorlds = 5;
constexpr int kPirateShipDish = 20100;

bool LoadAsset(TiXmlDocument& document, const std::string& path)
{
    std::ifstream in(Testing::AssetsFolder() / path);
    std::stringstream text;
    text << in.rdbuf();
    return in && document.Parse(text.str().c_str()) && document.RootElement();
}

bool PictureExists(const std::string& texture)
{
    return fs::exists(Testing::AssetsFolder() / (texture + ".png"));
}

std::string AttributeOrEmpty(const TiXmlElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? value : "";
}

// The minigame's level file as the game picks it: its own, else the game's default.
std::string MinigameFile(int part, int world, int inWorld, std::string& folder)
{
    str own;
    switch (part)
    {
    case TUtils::kPartFlipThePlate: own = TVLFpLevel::LevelFilePath(world, inWorld); break;
    case TUtils::kPartHog: own = TVLHogLevel::LevelFilePath(world, inWorld); break;
    case TUtils::kPartStacker: own = TVLStackerLevel::LevelFilePath(world, inWorld); break;
    case TUtils::kPartUpInTheAir: own = TVLUaLevel::LevelFilePath(world, inWorld); break;
    default: return "";
    }
    const std::string path = own.get_utf8();
    folder = fs::path(path).parent_path().string();
    return fs::exists(Testing::AssetsFolder() / path) ? path : folder + "/level_default.xml";
}

std::set<eProduct> DishProducts(int world, int type)
{
    const std::vector<eProduct> products = TLRLevel::DishOfTheDayProducts(world, type);
    return {products.begin(), products.end()};
}

// The products of up in the air's recipe of that name in the world, or nothing.
std::set<eProduct> RecipeProducts(const std::string& world, const std::string& dish)
{
    TiXmlDocument recipes;
    if (!LoadAsset(recipes, "config/minigame_up_in_the_air/recipes_" + world + ".xml"))
        return {};
    const TiXmlElement* list = recipes.RootElement()->FirstChildElement("recipes");
    for (const TiXmlElement* recipe = list ? list->FirstChildElement("recipe") : nullptr; recipe;
         recipe = recipe->NextSiblingElement("recipe"))
    {
        if (AttributeOrEmpty(recipe, "dish") != dish)
            continue;
        std::set<eProduct> products;
        for (const char* slot : {"product1", "product2", "product3"})
            if (!AttributeOrEmpty(recipe, slot).empty())
                products.insert(TTags<eProduct>::parse(str(AttributeOrEmpty(recipe, slot).c_str())));
        return products;
    }
    return {};
}

// The dish type that the picture or recipe the game shows stands for, 0 when it stands for none;
// what it shows is described in shown.
int ShownDish(int part, int world, const TiXmlElement* rules, std::string& shown)
{
    const std::string folder = kWorldFolders[world - 1];
    const int type = std::atoi(AttributeOrEmpty(rules, "need_object_type_game").c_str());
    switch (part)
    {
    case TUtils::kPartFlipThePlate: {
        const int plate = std::atoi(AttributeOrEmpty(rules, "need_object_type").c_str());
        shown = "minigame_flip_the_plate/" + folder + "/plate_" + std::to_string(plate);
        if (!PictureExists(shown))
            return 0;
        if (world == 1)
            return plate == 1 ? kPirateShipDish : 0;
        return plate;
    }
    case TUtils::kPartHog:
    case TUtils::kPartStacker: {
        shown = AttributeOrEmpty(rules, "dish_texture");
        if (const size_t at = shown.find("{world}"); at != std::string::npos)
            shown.replace(at, 7, folder);
        const std::string named = part == TUtils::kPartHog
                                      ? "minigame_hog/dishes/" + folder + "_" + std::to_string(type)
                                      : "minigame_stacker/" + folder + "/dish_" + std::to_string(type);
        return shown == named && PictureExists(shown) ? type : 0;
    }
    case TUtils::kPartUpInTheAir: {
        shown = "the recipe " + AttributeOrEmpty(rules, "need_object_type");
        const std::set<eProduct> recipe = RecipeProducts(folder, AttributeOrEmpty(rules, "need_object_type"));
        return !recipe.empty() && recipe == DishProducts(world, type) ? type : 0;
    }
    default: return 0;
    }
}

TEST(DishOfTheDayChain, EveryMinigamePlaysForTheDishTheNextLevelOffers)
{
    int minigames = 0;
    for (int world = 1; world <= kStoryWorlds; ++world)
        for (int inWorld = 2; inWorld <= 10; ++inWorld)
        {
            const int level = 10 * (world - 1) + inWorld;
            const int part = TUtils::MinigamePart(world, level);
            std::string folder;
            const std::string path = MinigameFile(part, world, inWorld, folder);
            SCOPED_TRACE("level " + std::to_string(level) + ": " + path);
            TiXmlDocument file;
            ASSERT_TRUE(LoadAsset(file, path));
            const TiXmlElement* rules = file.RootElement();
            const int type = std::atoi(AttributeOrEmpty(rules, "need_object_type_game").c_str());
            ++minigames;

            // The next level's counter holds that dish.
            if (world == 1)
            {
                TiXmlDocument supplies;
                ASSERT_TRUE(LoadAsset(supplies, "config/pirate_ship/o_supply_st.xml"));
                EXPECT_NE(nullptr,
                          supplies.RootElement()->FirstChildElement(("dish_day_sub_" + std::to_string(type)).c_str()))
                    << "the pirate ship has no dish of the day " << type;
            }
            else
                EXPECT_FALSE(DishProducts(world, type).empty()) << "the world has no dish of the day " << type;

            // The game plays for it.
            std::string shown;
            EXPECT_EQ(type, ShownDish(part, world, rules, shown))
                << "the game shows " << shown << ", the level gets dish " << type;
        }
    EXPECT_EQ(kStoryWorlds * 9, minigames);
}

// The restaurant worlds' guests who take the dish of the day order the dish the counter holds
// (whatever dish their line names): so that no portion a minigame made goes unordered, every level
// a minigame comes before brings, in the story's pack and in the expert's, at least one guest (not
// a car: a car's fourth order is an order of its own) who takes it.
TEST(DishOfTheDayChain, EveryLevelAfterAMinigameHasAGuestWhoTakesTheDish)
{
    for (int world = 2; world <= kStoryWorlds; ++world)
        for (const char* pack : {"pack", "pack_expert"})
        {
            const std::string path = std::string(world <= 3 ? "config/levels/version1/" : "config/levels/version2/") +
                                     pack + std::to_string(world) + ".xml";
            TiXmlDocument levels;
            ASSERT_TRUE(LoadAsset(levels, path)) << path;
            for (int inWorld = 2; inWorld <= 10; ++inWorld)
            {
                const TiXmlElement* level =
                    levels.RootElement()->FirstChildElement(("level" + std::to_string(inWorld)).c_str());
                ASSERT_NE(nullptr, level) << path << " level " << inWorld;
                int takers = 0;
                for (int line = 1; line <= 6; ++line)
                {
                    const TiXmlElement* guests = level->FirstChildElement(("line" + std::to_string(line)).c_str());
                    for (const TiXmlElement* guest = guests ? guests->FirstChildElement() : nullptr; guest;
                         guest = guest->NextSiblingElement())
                        if (std::atoi(AttributeOrEmpty(guest, "order_4").c_str()) != 0)
                            ++takers;
                }
                EXPECT_GT(takers, 0) << path << ": level " << 10 * (world - 1) + inWorld
                                     << " has no guest who takes the dish of the day its minigame made";
            }
        }
}

} // namespace
} // namespace minigame_test
