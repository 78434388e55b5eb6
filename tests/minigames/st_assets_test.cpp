// The stacker's own assets: every picture, animation, sound, curve and script that its code, its
// level, product and tutorial files and its layout scripts name is in the game's asset folder, in
// every world that plays it; every product has its picture and outline; every sound it plays is
// registered, and every text label it names is in the string table.
#include <gtest/gtest.h>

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

// The worlds whose restaurants are followed by the stacker.
const char* const kStackerWorlds[] = {"haunted_house", "submarine", "tree_top"};

// The game's code (the framework it stands on included) and its files in the asset folder.
std::vector<fs::path> StackerGameFiles()
{
    const fs::path source(OX_TEST_SOURCE_DIR);
    const fs::path assets = Testing::AssetsFolder();
    std::vector<fs::path> files;
    for (const fs::path& folder : {source / "src/minigames/framework", source / "src/minigames/stacker",
                                   assets / "config/minigame_stacker", assets / "scripts/minigame_stacker"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() != ".h")
                files.push_back(entry.path());
    return files;
}

std::string Text(const fs::path& file)
{
    return Testing::ReadText(file);
}

// The resources a text names: those of the shared asset folders and the game's own pictures.
std::set<std::string> StackerNamedResources(const std::string& text)
{
    static const std::regex kGamePicture(R"((?:^|[\s"'=])(minigame_stacker/[\w{}/.%\-]+))");
    std::set<std::string> names = Testing::NamedResources(text);
    names.merge(Testing::Captures(text, kGamePicture));
    return names;
}

TEST(StackerAssets, EveryResourceTheGameNamesIsThereInEveryWorld)
{
    int named = 0;
    for (const fs::path& file : StackerGameFiles())
        for (const std::string& name : StackerNamedResources(Text(file)))
        {
            ++named;
            for (const char* world : kStackerWorlds)
                EXPECT_FALSE(Testing::ResolveAsset(name, world).empty())
                    << name << " named in " << file.filename() << ", world " << world;
        }
    EXPECT_GT(named, 20);
}

// Each world's products file: two good products, a bad one of power 1 and a bomb, each with its
// picture and highlight outline under the world's own folder.
TEST(StackerAssets, EveryWorldHasItsProductsWithOutlinesItsRoomAndItsDish)
{
    static const std::regex kPicture(R"(picture="([^"]+)\")");
    static const std::regex kOutline(R"(outline="([^"]+)\")");
    for (const char* world : kStackerWorlds)
    {
        SCOPED_TRACE(world);
        const std::string products =
            Text(Testing::AssetsFolder() / (std::string("config/minigame_stacker/products_") + world + ".xml"));
        const std::set<std::string> pictures = Testing::Captures(products, kPicture);
        const std::set<std::string> outlines = Testing::Captures(products, kOutline);
        EXPECT_EQ(4u, pictures.size());
        EXPECT_EQ(4u, outlines.size());
        for (const std::set<std::string>* names : {&pictures, &outlines})
            for (const std::string& name : *names)
            {
                EXPECT_EQ(0u, name.find(std::string("minigame_stacker/") + world + "/")) << name;
                EXPECT_FALSE(Testing::ResolveAsset(name, world).empty()) << name;
            }
        for (const char* name : {"background", "interface/bar", "interface/ceiling", "dish_1"})
            EXPECT_FALSE(Testing::ResolveAsset(std::string("minigame_stacker/{world}/") + name, world).empty()) << name;
    }
    // The heroine is an animation; her tray, cloud, the timer bar and the heart are shared.
    EXPECT_TRUE(fs::is_regular_file(Testing::AssetsFolder() / "minigame_stacker/ketta.xml"));
}

// A sound plays only when config/sounds.xml registers it; the music is a file of its own.
TEST(StackerAssets, EverySoundTheGamePlaysIsRegistered)
{
    static const std::regex kSound(R"("(audio/sfx/[\w/]+)\")");
    const std::string registered = Text(Testing::AssetsFolder() / "config/sounds.xml");
    std::set<std::string> sounds;
    for (const fs::path& file : StackerGameFiles())
        for (const std::string& sound : Testing::Captures(Text(file), kSound))
        {
            sounds.insert(sound);
            EXPECT_NE(std::string::npos, registered.find("path=\"" + sound + "\""))
                << sound << " named in " << file.filename();
            EXPECT_FALSE(Testing::ResolveAsset(sound, kStackerWorlds[0]).empty()) << sound;
        }
    EXPECT_EQ(1u, sounds.count("audio/sfx/minigame_stacker/catch_bomb"));
    EXPECT_FALSE(Testing::ResolveAsset("audio/music/minigames/stacker", kStackerWorlds[0]).empty());
}

// The scripts and configuration files the game and its panels open.
TEST(StackerAssets, EveryScriptTheGameOpensIsThere)
{
    static const std::regex kScript(R"(((?:scripts|config|fx)/[\w/]+\.(?:lua|xml)))");
    int scripts = 0;
    for (const fs::path& file : StackerGameFiles())
        for (const std::string& script : Testing::Captures(Text(file), kScript))
        {
            if (script.find("%") != std::string::npos || script.find("{world}") != std::string::npos)
                continue;
            ++scripts;
            EXPECT_TRUE(fs::is_regular_file(Testing::AssetsFolder() / script))
                << script << " named in " << file.filename();
        }
    EXPECT_GT(scripts, 5);
}

class StackerLabels : public MinigameTest
{
};

// The count-down and time-up texts the level flies, the panels' messages the level files name,
// the tutorial's step texts (its prefix and each step's name) and every label the layout scripts
// name.
TEST_F(StackerLabels, EveryLabelTheGameNamesIsInTheStringTable)
{
    static const std::regex kScriptLabel(R"(label\s*=\s*"(\w+)\")");
    static const std::regex kMessage(R"(msg_\w+\s*=\s*"(\w+)\")");
    static const std::regex kPrefix(R"(string_table_prefix\s*=\s*"(\w+)\")");
    static const std::regex kStep(R"(<step\s+name\s*=\s*"(\w+)\")");
    std::set<std::string> labels = {"mg_st_go_count", "mg_st_go", "mg_st_time_is_up"};
    for (const auto& entry : fs::directory_iterator(Testing::AssetsFolder() / "scripts/minigame_stacker"))
        labels.merge(Testing::Captures(Text(entry.path()), kScriptLabel));
    // The panels' look is flip the plate's: their shared script names the buttons' labels.
    for (const char* shared : {"fp_panels.lua", "fp_panels_end.lua"})
        labels.merge(Testing::Captures(Text(Testing::AssetsFolder() / "scripts/minigame_flip_the_plate" / shared),
                                       kScriptLabel));
    for (const auto& entry : fs::directory_iterator(Testing::AssetsFolder() / "config/minigame_stacker"))
        labels.merge(Testing::Captures(Text(entry.path()), kMessage));
    const std::string tutorial = Text(Testing::AssetsFolder() / "config/minigame_stacker/tutorial.xml");
    const std::set<std::string> prefix = Testing::Captures(tutorial, kPrefix);
    ASSERT_EQ(1u, prefix.size()) << "the tutorial's texts have one prefix";
    const std::set<std::string> steps = Testing::Captures(tutorial, kStep);
    EXPECT_EQ(7u, steps.size());
    for (const std::string& step : steps)
        labels.insert(*prefix.begin() + step);
    EXPECT_EQ(std::vector<std::string>{}, Testing::LabelsWithoutText(labels));
}

} // namespace
} // namespace minigame_test
