// The hidden-object game's own assets: every picture, animation, sound, curve, particle script and
// layout script that its code, its level and tutorial files and its layout scripts name is in the
// game's asset folder; every sound it plays is registered; every text label it names (the orders'
// labels, the messages, the tutorial's steps, the flown texts) is in the string table.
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

// The game's code and its files in the asset folder (its particle scripts among the shared ones).
std::vector<fs::path> HogGameFiles()
{
    const fs::path source(OX_TEST_SOURCE_DIR);
    const fs::path assets = Testing::AssetsFolder();
    std::vector<fs::path> files;
    for (const fs::path& folder :
         {source / "src/minigames/hog", assets / "config/minigame_hog", assets / "scripts/minigame_hog"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() != ".h")
                files.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(assets / "fx"))
        if (entry.path().filename().string().rfind("mg_hog_", 0) == 0)
            files.push_back(entry.path());
    return files;
}

std::vector<fs::path> LevelFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Testing::AssetsFolder() / "config/minigame_hog"))
        if (entry.path().filename().string().rfind("level", 0) == 0)
            files.push_back(entry.path());
    return files;
}

// The resources a text names: those of the shared asset folders and the game's own pictures.
std::set<std::string> HogNamedResources(const std::string& text)
{
    static const std::regex kGamePicture(R"((?:^|[\s"'=])(minigame_hog/[\w{}/.%\-]+))");
    std::set<std::string> names = Testing::NamedResources(text);
    names.merge(Testing::Captures(text, kGamePicture));
    return names;
}

TEST(HogAssets, EveryResourceTheGameNamesIsThere)
{
    int named = 0;
    for (const fs::path& file : HogGameFiles())
        for (const std::string& name : HogNamedResources(Testing::ReadText(file)))
        {
            ++named;
            if (name.back() == '/') // a folder the code completes
                EXPECT_TRUE(fs::is_directory(Testing::AssetsFolder() / name))
                    << name << " named in " << file.filename();
            else
                EXPECT_FALSE(Testing::ResolveAsset(name, "pirate_ship").empty())
                    << name << " named in " << file.filename();
        }
    EXPECT_GT(named, 0);
}

// Every level file pictures its scene: objects with pictures, hidden objects among them, and a
// dish for its sets.
TEST(HogAssets, EveryLevelFileHasItsPicturesAndADish)
{
    static const std::regex kPicture(R"(\spicture\s*=\s*"([^"]+)\")");
    static const std::regex kDish(R"(dish_texture\s*=\s*"([^"]+)\")");
    static const std::regex kHidden(R"(enabled\s*=\s*"1\")");
    const std::vector<fs::path> files = LevelFiles();
    EXPECT_GE(files.size(), 5u) << "four numbered levels and the default";
    for (const fs::path& file : files)
    {
        SCOPED_TRACE(file.filename().string());
        const std::string text = Testing::ReadText(file);
        const std::set<std::string> pictures = Testing::Captures(text, kPicture);
        EXPECT_GE(pictures.size(), 10u);
        for (const std::string& picture : pictures)
            EXPECT_FALSE(Testing::ResolveAsset(picture, "pirate_ship").empty()) << picture;
        const std::set<std::string> dish = Testing::Captures(text, kDish);
        ASSERT_EQ(1u, dish.size());
        EXPECT_FALSE(Testing::ResolveAsset(*dish.begin(), "pirate_ship").empty()) << *dish.begin();
        EXPECT_GE(std::distance(std::sregex_iterator(text.begin(), text.end(), kHidden), std::sregex_iterator()), 15);
    }
}

// A sound plays only when config/sounds.xml registers it; the music is a file of its own.
TEST(HogAssets, EverySoundTheGamePlaysIsRegistered)
{
    static const std::regex kSound(R"("(audio/sfx/[\w/]+)\")");
    const std::string registered = Testing::ReadText(Testing::AssetsFolder() / "config/sounds.xml");
    std::set<std::string> sounds;
    for (const fs::path& file : HogGameFiles())
        sounds.merge(Testing::Captures(Testing::ReadText(file), kSound));
    for (const char* sound :
         {"audio/sfx/minigame_hog/timer_warning", "audio/sfx/minigame_hog/right", "audio/sfx/minigame_hog/bonus_dish"})
        EXPECT_EQ(1u, sounds.count(sound)) << sound << " is played by the game";
    for (const std::string& sound : sounds)
    {
        EXPECT_NE(std::string::npos, registered.find("path=\"" + sound + "\"")) << sound;
        EXPECT_FALSE(Testing::ResolveAsset(sound, "pirate_ship").empty()) << sound;
    }
    EXPECT_FALSE(Testing::ResolveAsset("audio/music/minigames/hog", "pirate_ship").empty());
}

// The scripts and configuration files the game and its panels open.
TEST(HogAssets, EveryScriptTheGameOpensIsThere)
{
    static const std::regex kScript(R"(((?:scripts|config)/[\w/]+\.(?:lua|xml)))");
    int scripts = 0;
    for (const fs::path& file : HogGameFiles())
        for (const std::string& script : Testing::Captures(Testing::ReadText(file), kScript))
        {
            if (script.find("%") != std::string::npos)
                continue;
            ++scripts;
            EXPECT_TRUE(fs::is_regular_file(Testing::AssetsFolder() / script))
                << script << " named in " << file.filename();
        }
    EXPECT_GT(scripts, 0);
}

class HogLabels : public MinigameTest
{
};

// The flown texts, the panels' messages and the orders' labels the level files name, the
// tutorial's step texts (its prefix and each step's name) and every label the layout scripts name.
TEST_F(HogLabels, EveryLabelTheGameNamesIsInTheStringTable)
{
    static const std::regex kScriptLabel(R"(label\s*=\s*"(\w+)\")");
    static const std::regex kMessage(R"(msg_\w+\s*=\s*"(\w+)\")");
    static const std::regex kOrderLabel(R"(\slabel\s*=\s*"(\w+)\")");
    static const std::regex kPrefix(R"(string_table_prefix\s*=\s*"(\w+)\")");
    static const std::regex kStep(R"(<step\s+name\s*=\s*"(\w+)\")");
    std::set<std::string> labels = {"mg_hog_go_count", "mg_hog_go", "mg_hog_time_is_up", "mg_hog_complete"};
    for (const auto& entry : fs::directory_iterator(Testing::AssetsFolder() / "scripts/minigame_hog"))
        labels.merge(Testing::Captures(Testing::ReadText(entry.path()), kScriptLabel));
    for (const fs::path& file : LevelFiles())
    {
        const std::string text = Testing::ReadText(file);
        labels.merge(Testing::Captures(text, kMessage));
        labels.merge(Testing::Captures(text, kOrderLabel));
    }
    const std::string tutorial = Testing::ReadText(Testing::AssetsFolder() / "config/minigame_hog/tutorial.xml");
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
