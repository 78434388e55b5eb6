// The up-in-the-air game's own assets: every picture, animation, sound, curve and script that its
// code, its level, recipes and tutorial files and its layout scripts name is in the game's asset
// folder, in every world that plays it; each world's products (picture and icon) and dishes are
// drawn; every sound it plays is registered, and every text label it names is in the string table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ox/prefsdb.h" // the fixture holds the preferences store by a unique pointer
#include "support/asset_names.h"
#include "support/minigame_fixture.h"

using namespace VT51;

namespace minigame_test {
namespace {

namespace fs = std::filesystem;

// The worlds whose restaurants are followed by up in the air.
const char* const kUaWorlds[] = {"log_ride", "haunted_house", "submarine", "tree_top"};
constexpr const char* kConfig = "config/minigame_up_in_the_air";
constexpr const char* kScripts = "scripts/minigame_up_in_the_air";

// The game's code (the framework it stands on included) and its files in the asset folder.
std::vector<fs::path> UaGameFiles()
{
    const fs::path source(OX_TEST_SOURCE_DIR);
    const fs::path assets = Testing::AssetsFolder();
    std::vector<fs::path> files;
    for (const fs::path& folder : {source / "src/minigames/framework", source / "src/minigames/up_in_the_air",
                                   assets / kConfig, assets / kScripts})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() != ".h")
                files.push_back(entry.path());
    return files;
}

// The resources a text names: those of the shared asset folders and the game's own pictures.
std::set<std::string> UaNamedResources(const std::string& text)
{
    static const std::regex kGamePicture(R"((?:^|[\s"'=])(minigame_up_in_the_air/[\w{}/.%\-]+))");
    std::set<std::string> names = Testing::NamedResources(text);
    names.merge(Testing::Captures(text, kGamePicture));
    return names;
}

// A name the code completes at run time ("icons_back_%u" with a ticket slot): the file for
// every slot.
bool IsThereForEverySlot(const std::string& name, const std::string& world)
{
    static const std::regex kCompletion("%[du]");
    std::smatch found;
    if (!std::regex_search(name, found, kCompletion))
        return !Testing::ResolveAsset(name, world).empty();
    for (int slot = 1; slot <= 3; ++slot)
        if (Testing::ResolveAsset(found.prefix().str() + std::to_string(slot) + found.suffix().str(), world).empty())
            return false;
    return true;
}

// A world's recipes file: its products (the element names under "products") and its dishes.
struct TUaRecipes
{
    std::set<std::string> products;
    std::set<std::string> dishes;
    std::set<std::string> recipeProducts;
};

TUaRecipes ReadRecipes(const std::string& world)
{
    static const std::regex kProduct(R"(<(\w+)\s*/>)");
    static const std::regex kDish(R"(dish\s*=\s*"(\w+)\")");
    static const std::regex kSlot(R"(product\d\s*=\s*"(\w+)\")");
    const std::string text = Testing::ReadText(Testing::AssetsFolder() / kConfig / ("recipes_" + world + ".xml"));
    const size_t open = text.find("<products>"), close = text.find("</products>");
    TUaRecipes recipes;
    if (open != std::string::npos && close != std::string::npos)
        recipes.products = Testing::Captures(text.substr(open, close - open), kProduct);
    recipes.dishes = Testing::Captures(text, kDish);
    recipes.recipeProducts = Testing::Captures(text, kSlot);
    return recipes;
}

TEST(UaAssets, EveryResourceTheGameNamesIsThereInEveryWorld)
{
    int named = 0;
    for (const fs::path& file : UaGameFiles())
        for (const std::string& name : UaNamedResources(Testing::ReadText(file)))
        {
            ++named;
            for (const char* world : kUaWorlds)
            {
                if (name.back() == '/') // a folder the code completes
                    EXPECT_TRUE(fs::is_directory(Testing::AssetsFolder() / Testing::InWorld(name, world)))
                        << name << " named in " << file.filename() << ", world " << world;
                else
                    EXPECT_TRUE(IsThereForEverySlot(name, world))
                        << name << " named in " << file.filename() << ", world " << world;
            }
        }
    EXPECT_GT(named, 0);
}

// The code completes the folders "products/", "icons/" and "dishes/" with the recipes' names.
TEST(UaAssets, EveryWorldDrawsItsProductsIconsDishesTicketAndPlayfield)
{
    for (const char* world : kUaWorlds)
    {
        SCOPED_TRACE(world);
        const TUaRecipes recipes = ReadRecipes(world);
        EXPECT_GE(recipes.products.size(), 4u) << "products to throw besides a recipe's";
        EXPECT_FALSE(recipes.dishes.empty());
        for (const std::string& product : recipes.recipeProducts)
            EXPECT_EQ(1u, recipes.products.count(product)) << product << ": a recipe names a product not listed";
        auto there = [world](const std::string& name) {
            return !Testing::ResolveAsset("minigame_up_in_the_air/{world}/" + name, world).empty();
        };
        for (const std::string& product : recipes.products)
        {
            EXPECT_TRUE(there("products/" + product)) << product;
            EXPECT_TRUE(there("icons/" + product)) << product;
        }
        for (const std::string& dish : recipes.dishes)
            EXPECT_TRUE(there("dishes/" + dish)) << dish;
        for (const char* name : {"products/empty", "icons/empty", "icons_back_1", "icons_back_2", "icons_back_3",
                                 "background", "shadow", "counter"})
            EXPECT_TRUE(there(name)) << name;
    }
}

// The lesson's hints never cover the recipe's ticket, whose cards they talk about ("That is a
// set!"): each hint box (the panel's picture at the step's "hint_position") stays below the
// cards the status panel lays along the shelf.
TEST(UaAssets, NoHintOfTheLessonCoversTheTicket)
{
    const fs::path assets = Testing::AssetsFolder();
    const std::string layout = Testing::ReadText(assets / "scripts/minigame_up_in_the_air/ua_loop.lua");
    const Testing::TPictureSize hint = Testing::PngSize(assets / "ui/surfaces/hint_box.png");
    ASSERT_GT(hint.height, 0);
    int cardsBottom = 0;
    for (const char* world : kUaWorlds)
        for (int slot = 1; slot <= 3; ++slot)
        {
            std::smatch y;
            const std::regex kCardY("ticket_" + std::to_string(slot) + R"(_pos_y\s*=\s*(\d+))");
            ASSERT_TRUE(std::regex_search(layout, y, kCardY)) << "card " << slot;
            const Testing::TPictureSize card = Testing::PngSize(
                Testing::ResolveAsset("minigame_up_in_the_air/{world}/icons_back_" + std::to_string(slot), world));
            ASSERT_GT(card.height, 0) << world << " card " << slot;
            cardsBottom = std::max(cardsBottom, std::stoi(y[1]) + card.height / 2); // drawn centred
        }

    static const std::regex kStep(R"re(<step\s+name\s*=\s*"(\w+)"[^>]*hint_position\s*=\s*"\d+\s*,\s*(\d+)")re");
    const std::string tutorial = Testing::ReadText(assets / "config/minigame_up_in_the_air/tutorial.xml");
    int steps = 0;
    for (auto it = std::sregex_iterator(tutorial.begin(), tutorial.end(), kStep); it != std::sregex_iterator(); ++it)
    {
        ++steps;
        const int top = std::stoi((*it)[2]);
        EXPECT_GE(top, cardsBottom) << (*it)[1] << ": its hint covers the ticket";
        EXPECT_LE(top + hint.height, 768) << (*it)[1] << ": its hint leaves the screen";
    }
    EXPECT_EQ(6, steps);
}

// A sound plays only when config/sounds.xml registers it; the music is a file of its own.
TEST(UaAssets, EverySoundTheGamePlaysIsRegistered)
{
    static const std::regex kSound(R"("(audio/sfx/[\w/]+)\")");
    const std::string registered = Testing::ReadText(Testing::AssetsFolder() / "config/sounds.xml");
    int sounds = 0;
    for (const fs::path& file : UaGameFiles())
        for (const std::string& sound : Testing::Captures(Testing::ReadText(file), kSound))
        {
            ++sounds;
            EXPECT_NE(std::string::npos, registered.find("path=\"" + sound + "\""))
                << sound << " named in " << file.filename();
        }
    EXPECT_GT(sounds, 0);
    EXPECT_FALSE(Testing::ResolveAsset("audio/music/minigames/upintheair", kUaWorlds[0]).empty());
}

// The scripts the game and its panels open.
TEST(UaAssets, EveryScriptTheGameOpensIsThere)
{
    static const std::regex kScript(R"(((?:scripts|config)/[\w/]+\.(?:lua|xml)))");
    int scripts = 0;
    for (const fs::path& file : UaGameFiles())
        for (const std::string& script : Testing::Captures(Testing::ReadText(file), kScript))
        {
            if (script.find("%") != std::string::npos || script.find("{world}") != std::string::npos)
                continue;
            ++scripts;
            EXPECT_TRUE(fs::is_regular_file(Testing::AssetsFolder() / script))
                << script << " named in " << file.filename();
        }
    EXPECT_GT(scripts, 0);
    for (const char* world : kUaWorlds)
        EXPECT_TRUE(fs::is_regular_file(Testing::AssetsFolder() / kConfig / (std::string("recipes_") + world + ".xml")))
            << world;
}

class UaLabels : public MinigameTest
{
};

// The count-down and time-up texts the level flies, the panels' messages the level files name,
// the tutorial's step texts (its prefix and each step's name) and every label the layout scripts
// name.
TEST_F(UaLabels, EveryLabelTheGameNamesIsInTheStringTable)
{
    static const std::regex kScriptLabel(R"(label\s*=\s*"(\w+)\")");
    static const std::regex kMessage(R"(msg_\w+\s*=\s*"(\w+)\")");
    static const std::regex kPrefix(R"(string_table_prefix\s*=\s*"(\w+)\")");
    static const std::regex kStep(R"(<step\s+name\s*=\s*"(\w+)\")");
    std::set<std::string> labels = {"mg_ua_go_count", "mg_ua_go", "mg_ua_time_is_up"};
    for (const auto& entry : fs::directory_iterator(Testing::AssetsFolder() / kScripts))
        labels.merge(Testing::Captures(Testing::ReadText(entry.path()), kScriptLabel));
    for (const auto& entry : fs::directory_iterator(Testing::AssetsFolder() / kConfig))
        labels.merge(Testing::Captures(Testing::ReadText(entry.path()), kMessage));
    const std::string tutorial = Testing::ReadText(Testing::AssetsFolder() / kConfig / "tutorial.xml");
    const std::set<std::string> prefix = Testing::Captures(tutorial, kPrefix);
    ASSERT_EQ(1u, prefix.size()) << "the tutorial's texts have one prefix";
    const std::set<std::string> steps = Testing::Captures(tutorial, kStep);
    EXPECT_EQ(6u, steps.size());
    for (const std::string& step : steps)
        labels.insert(*prefix.begin() + step);
    EXPECT_EQ(std::vector<std::string>{}, Testing::LabelsWithoutText(labels));
}

} // namespace
} // namespace minigame_test
