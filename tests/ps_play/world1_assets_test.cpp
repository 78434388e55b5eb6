// The pirate ship's own assets: every picture, animation, sound and curve that its object files,
// tutorial, panel scripts and its simulation and level code name is in the game's asset folder,
// and every text label they name is in the string table.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ox/platform.h"
#include "ox/stringtable.h"
#include "support/asset_names.h"
#include "support/ps_fixture.h"

using namespace VT51;

namespace ps_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWorld = "pirate_ship";

// The files that name world-1 resources: the world's configuration, its tutorial file, its
// panel scripts, and the code of its simulation and level screen.
std::vector<fs::path> WorldFiles()
{
    const fs::path assets = Testing::AssetsFolder();
    std::vector<fs::path> files = {assets / "config/levels/version1/tutorial.xml"};
    for (const fs::path& folder : {assets / "config/pirate_ship", assets / "scripts/pirate_ship"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    for (const char* code : {"src/pirateship/sim", "src/pirateship/play"})
        for (const auto& entry : fs::directory_iterator(fs::path(OX_TEST_SOURCE_DIR) / code))
            if (entry.path().extension() == ".cpp")
                files.push_back(entry.path());
    return files;
}

// A name the code completes at run time (with a number, "%d", or a state): some file of its folder
// begins with the part before the completion.
bool CompletedNameIsThere(const std::string& name)
{
    const std::string inWorld = Testing::InWorld(name.substr(0, name.find('%')), kWorld);
    const size_t slash = inWorld.rfind('/');
    const fs::path folder = Testing::AssetsFolder() / inWorld.substr(0, slash);
    const std::string start = inWorld.substr(slash + 1);
    if (!fs::is_directory(folder))
        return false;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(start, 0) == 0)
            return true;
    return false;
}

TEST(WorldOneAssets, EveryPictureSoundAndCurveTheWorldNamesIsThere)
{
    int named = 0;
    for (const fs::path& file : WorldFiles())
        for (const std::string& name : Testing::NamedResources(Testing::ReadText(file)))
        {
            ++named;
            if (name.back() == '/') // a folder the code completes
                EXPECT_TRUE(fs::is_directory(Testing::AssetsFolder() / Testing::InWorld(name, kWorld)))
                    << name << " named in " << file.filename();
            else
                EXPECT_TRUE(!Testing::ResolveAsset(name, kWorld).empty() || CompletedNameIsThere(name))
                    << name << " named in " << file.filename();
        }
    // The kitchen, guests, car, scripts and code name well over a hundred resources.
    EXPECT_GT(named, 100);
}

class WorldOneLabels : public PSTest
{
};

// Every text label the world's panel scripts and code name: a script's "label = ..." and the
// code's labels (the tutorial's frame texts and the level panels' texts are checked with the
// tutorial file and the level pack).
TEST_F(WorldOneLabels, EveryLabelTheScriptsAndCodeNameIsInTheStringTable)
{
    static const std::regex kScriptLabel(R"(label\s*=\s*"([\w]+)\")");
    static const std::regex kPanelLabel(R"(LR_PanelButtonWindow\(\s*"\w+",\s*"(\w+)\")");
    std::set<std::string> labels = {"dish_of_the_day_text"};
    for (const auto& entry : fs::directory_iterator(Testing::AssetsFolder() / "scripts/pirate_ship"))
    {
        const std::string text = Testing::ReadText(entry.path());
        for (const std::regex* pattern : {&kScriptLabel, &kPanelLabel})
            for (auto it = std::sregex_iterator(text.begin(), text.end(), *pattern); it != std::sregex_iterator(); ++it)
                labels.insert((*it)[1].str());
    }
    ASSERT_GT(labels.size(), 5u) << "the scripts' labels were not found";
    EXPECT_EQ(std::vector<std::string>{}, Testing::LabelsWithoutText(labels));
}

} // namespace
} // namespace ps_test
