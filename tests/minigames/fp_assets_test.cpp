// The flip-the-plate game's own assets: every picture, animation, sound, curve and script that its
// code, its level and tutorial files and its layout scripts name is in the game's asset folder, in
// every world that plays it; every sound it plays is registered, and every text label it names is
// in the string table.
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

// The worlds whose restaurants are followed by flip the plate.
const char* const kFpWorlds[] = {"pirate_ship", "haunted_house", "submarine", "tree_top"};

// The game's code (the framework it stands on included) and its files in the asset folder.
std::vector<fs::path> FpGameFiles()
{
    const fs::path source(OX_TEST_SOURCE_DIR);
    const fs::path assets = Testing::AssetsFolder();
    std::vector<fs::path> files;
    for (const fs::path& folder :
         {source / "src/minigames/framework", source / "src/minigames/flip_the_plate",
          assets / "config/minigame_flip_the_plate", assets / "scripts/minigame_flip_the_plate"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() != ".h")
                files.push_back(entry.path());
    return files;
}

// The resources a text names: those of the shared asset folders and the game's own pictures.
std::set<std::string> FpNamedResources(const std::string& text)
{
    static const std::regex kGamePicture(R"((?:^|[\s"'=])(minigame_flip_the_plate/[\w{}/.%\-]+))");
    std::set<std::string> names = Testing::NamedResources(text);
    names.merge(Testing::Captures(text, kGamePicture));
    return names;
}

// A name the code completes at run time ("plate_%d" with a plate type): the file for every type.
bool IsThereForEveryPlate(const std::string& name, const std::string& world)
{
    const size_t completion = name.find("%d");
    if (completion == std::string::npos)
        return !Testing::ResolveAsset(name, world).empty();
    for (int type = 1; type <= 4; ++type)
        if (Testing::ResolveAsset(name.substr(0, completion) + std::to_string(type) + name.substr(completion + 2),
                                  world)
                .empty())
            return false;
    return true;
}

TEST(FlipThePlateAssets, EveryResourceTheGameNamesIsThereInEveryWorld)
{
    int named = 0;
    for (const fs::path& file : FpGameFiles())
        for (const std::string& name : FpNamedResources(Testing::ReadText(file)))
        {
            ++named;
            for (const char* world : kFpWorlds)
            {
                if (name.back() == '/') // a folder the code completes
                    EXPECT_TRUE(fs::is_directory(Testing::AssetsFolder() / Testing::InWorld(name, world)))
                        << name << " named in " << file.filename() << ", world " << world;
                else
                    EXPECT_TRUE(IsThereForEveryPlate(name, world))
                        << name << " named in " << file.filename() << ", world " << world;
            }
        }
    EXPECT_GT(named, 0);
}

// The plates' pictures come from a folder the code completes with "plate_%d" or "plate_empty".
// The plates of the four types, type 0's (the status panel's picture before the game asks for a
// type), the face-down plate and the background.
TEST(FlipThePlateAssets, EveryWorldHasItsPlatesAndBackground)
{
    for (const char* world : kFpWorlds)
        for (const char* name : {"plate_0", "plate_1", "plate_2", "plate_3", "plate_4", "plate_empty", "background"})
            EXPECT_FALSE(Testing::ResolveAsset(std::string("minigame_flip_the_plate/{world}/") + name, world).empty())
                << name << " in " << world;
}

// A sound plays only when config/sounds.xml registers it; the music is a file of its own.
TEST(FlipThePlateAssets, EverySoundTheGamePlaysIsRegistered)
{
    static const std::regex kSound(R"("(audio/sfx/[\w/]+)\")");
    const std::string registered = Testing::ReadText(Testing::AssetsFolder() / "config/sounds.xml");
    int sounds = 0;
    for (const fs::path& file : FpGameFiles())
        for (const std::string& sound : Testing::Captures(Testing::ReadText(file), kSound))
        {
            ++sounds;
            EXPECT_NE(std::string::npos, registered.find("path=\"" + sound + "\""))
                << sound << " named in " << file.filename();
        }
    EXPECT_GT(sounds, 0);
    EXPECT_FALSE(Testing::ResolveAsset("audio/music/minigames/fliptheplate", kFpWorlds[0]).empty());
}

// The scripts the game and its panels open.
TEST(FlipThePlateAssets, EveryScriptTheGameOpensIsThere)
{
    static const std::regex kScript(R"(((?:scripts|config)/[\w/]+\.(?:lua|xml)))");
    int scripts = 0;
    for (const fs::path& file : FpGameFiles())
        for (const std::string& script : Testing::Captures(Testing::ReadText(file), kScript))
        {
            ++scripts;
            EXPECT_TRUE(fs::is_regular_file(Testing::AssetsFolder() / script))
                << script << " named in " << file.filename();
        }
    EXPECT_GT(scripts, 0);
}

class FlipThePlateLabels : public MinigameTest
{
};

// The count-down and time-up texts the level flies, the panels' messages the level files name,
// the tutorial's step texts (its prefix and each step's name) and every label the layout scripts
// name.
TEST_F(FlipThePlateLabels, EveryLabelTheGameNamesIsInTheStringTable)
{
    static const std::regex kScriptLabel(R"(label\s*=\s*"(\w+)\")");
    static const std::regex kMessage(R"(msg_\w+\s*=\s*"(\w+)\")");
    static const std::regex kPrefix(R"(string_table_prefix\s*=\s*"(\w+)\")");
    static const std::regex kStep(R"(<step\s+name\s*=\s*"(\w+)\")");
    std::set<std::string> labels = {"mg_fp_go_count", "mg_fp_go", "mg_fp_time_is_up"};
    for (const auto& entry : fs::directory_iterator(Testing::AssetsFolder() / "scripts/minigame_flip_the_plate"))
        labels.merge(Testing::Captures(Testing::ReadText(entry.path()), kScriptLabel));
    for (const auto& entry : fs::directory_iterator(Testing::AssetsFolder() / "config/minigame_flip_the_plate"))
        labels.merge(Testing::Captures(Testing::ReadText(entry.path()), kMessage));
    const std::string tutorial =
        Testing::ReadText(Testing::AssetsFolder() / "config/minigame_flip_the_plate/tutorial.xml");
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
