// Damaged up-in-the-air content in the whole game, headless: each case damages its own copy of the
// game's asset folder and opens the minigame of story level 12 (the tutorial's level) on it, as
// the shop hands over. No play time or a recipes file without products leaves nothing to play,
// and play ends at once; waves asking for more products than there are idle objects, or a recipe
// that needs every product, are cut short and play goes on to the end of the time; a level with
// fewer objects than the tutorial points at lets its products rise on drawn objects; level files
// without their "minigame" element leave nothing to play and the game is skipped for the
// restaurant. Every case writes its debug line, reaches the restaurant level, and the program ends
// with status 0 (under the sanitizers, which end it at their first report).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>

#include "shell/utils.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "content_damage.h"
#include "level_run.h"
#include "screen_queries.h"
#include "ua_run.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

const char* const kUpInTheAirFolder = "config/minigame_up_in_the_air/";
const char* const kLevelFile = "level201.xml";

// Replaces the value of the attribute in the level file.
void SetAttribute(const fs::path& assets, const std::string& name, const std::string& value)
{
    const fs::path file = assets / kUpInTheAirFolder / kLevelFile;
    const std::string text = ReadText(file);
    const std::regex attribute(" " + name + "=\"[^\"]*\"");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, attribute)) << name << " in " << file;
    Cut(file, found.str(), "", " " + name + "=\"" + value + "\"");
}

// ---- the damages ----

void NoUpInTheAirTime(const fs::path& assets)
{
    SetAttribute(assets, "level_time", "0");
}

void NoProducts(const fs::path& assets)
{
    Cut(assets / kUpInTheAirFolder / "recipes_log_ride.xml", "<products>", "</products>", "<products></products>");
}

void WavesBeyondTheIdleObjects(const fs::path& assets)
{
    SetAttribute(assets, "start_object_quantity", "40");
    SetAttribute(assets, "end_object_quantity", "40");
}

// The products list keeps only the recipe's: no product is left to throw besides the needed.
void EveryProductNeeded(const fs::path& assets)
{
    const fs::path file = assets / kUpInTheAirFolder / "recipes_log_ride.xml";
    const std::string text = ReadText(file);
    std::string products;
    static const std::regex kSlot(R"(product\d="(\w+)\")");
    const size_t recipes = text.find("<recipes>");
    ASSERT_NE(std::string::npos, recipes);
    const std::string firstRecipe = text.substr(recipes, text.find("/>", recipes) - recipes);
    for (auto it = std::sregex_iterator(firstRecipe.begin(), firstRecipe.end(), kSlot); it != std::sregex_iterator();
         ++it)
        products += "<" + (*it)[1].str() + "/>";
    ASSERT_FALSE(products.empty());
    Cut(file, "<products>", "</products>", "<products>" + products + "</products>");
    // The level asks for the first recipe's dish.
    static const std::regex kDish(R"(dish="(\w+)\")");
    std::smatch dish;
    ASSERT_TRUE(std::regex_search(firstRecipe, dish, kDish));
    SetAttribute(assets, "need_object_type", dish[1].str());
}

// Four objects: the tutorial's objects 4 and 7 are not there.
void FourObjects(const fs::path& assets)
{
    const fs::path file = assets / kUpInTheAirFolder / kLevelFile;
    for (const char* element : {"start_points", "end_points"})
    {
        const std::string text = ReadText(file);
        static const std::regex kPair(R"((\s\w+="[^"]*"\s\w+="[^"]*"))");
        const size_t open = text.find(std::string("<") + element);
        ASSERT_NE(std::string::npos, open) << element;
        const size_t close = text.find("/>", open);
        const std::string attributes = text.substr(open, close - open);
        std::string kept = std::string("<") + element;
        int pairs = 0;
        for (auto it = std::sregex_iterator(attributes.begin(), attributes.end(), kPair);
             it != std::sregex_iterator() && pairs < 4; ++it, ++pairs)
            kept += (*it)[1].str();
        Cut(file, attributes, "", kept);
    }
}

void RenameTheMinigameElementsToUpInTheAir(const fs::path& assets)
{
    for (const char* file : {kLevelFile, "level_default.xml"})
    {
        Cut(assets / kUpInTheAirFolder / file, "<minigame ", "", "<up_in_the_air ");
        Cut(assets / kUpInTheAirFolder / file, "</minigame>", "", "</up_in_the_air>");
    }
}

const TMinigameDamage kUpInTheAirDamages[] = {
    {"NoPlayTime", NoUpInTheAirTime, "\"level_time\" is not above 0; play ends", eMinigameOutcome::kPlayed},
    {"NoProducts", NoProducts, "the recipes file lists no products; play ends", eMinigameOutcome::kPlayed},
    {"WavesBeyondTheIdleObjects", WavesBeyondTheIdleObjects,
     "a wave places other than its due products: no idle object is left for it", eMinigameOutcome::kPlayed},
    {"EveryProductNeeded", EveryProductNeeded,
     "a wave places other than its due products: every product is needed by the set", eMinigameOutcome::kPlayed},
    {"FourObjects", FourObjects, "the tutorial points at objects 7 and 4, but the level has 4 objects",
     eMinigameOutcome::kPlayed},
    {"NoMinigameElement", RenameTheMinigameElementsToUpInTheAir,
     "no \"minigame\" element in the level file or in level_default.xml: nothing to play", eMinigameOutcome::kSkipped},
};

using UpInTheAirMalformedContent = ::testing::TestWithParam<TMinigameDamage>;

TEST_P(UpInTheAirMalformedContent, WritesItsDebugLineAndTheGameGoesOnToTheRestaurant)
{
    const TMinigameDamage& damage = GetParam();
    TScratchResources resources;
    TDebugCapture debug;
    const fs::path assets = CopyGameAssets(resources);
    ASSERT_NO_FATAL_FAILURE(damage.damage(assets));

    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << debug.Text();
    run.OpenLoadPart(kUpInTheAirTutorialLevel, TUtils::kPartUpInTheAir);
    if (damage.outcome == eMinigameOutcome::kPlayed)
    {
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("ua_panel_start") != nullptr; }, 600)) << debug.Text();
        ASSERT_TRUE(run.Tap("start"));
        const std::string panel = PlayUpInTheAirUntilTheResultPanel(run, kDamagedMinigameSets);
        EXPECT_TRUE(panel == "ua_panel_continue" || panel == "ua_panel_fail") << panel << "\n" << debug.Text();
        run.App().SaveFrame(std::string("ua_malformed_") + damage.name + ".png");
        ASSERT_TRUE(run.Tap("restaurant"));
    }
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("lr_panelstart") != nullptr; }, 900)) << debug.Text();
    EXPECT_EQ(nullptr, UaWindow());
    ExpectDebugLineAndCleanExit(run, debug, damage.debugLine);
}

INSTANTIATE_TEST_SUITE_P(Damages, UpInTheAirMalformedContent, ::testing::ValuesIn(kUpInTheAirDamages),
                         DamageName<TMinigameDamage>);

} // namespace
} // namespace VT51::Testing
