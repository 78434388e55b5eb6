// The shop on damaged content in the whole game, headless: each case damages its own copy of the
// game's asset folder and opens the log ride's shop before level 12. Without its shop file, with
// an upgrade the file does not describe, with a next level that has no seats, or with a piece
// the interior file lacks, the shop writes its debug line, opens and lets the player continue;
// the program ends with status 0.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "shop/shoploop.h"
#include "support/asset_names.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "content_damage.h"
#include "level_run.h"
#include "screen_queries.h"
#include "shop_road.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kShopLevel = 12;

void RemoveShopFile(const fs::path& assets)
{
    ASSERT_TRUE(fs::remove(assets / "config/log_ride/shop.xml"));
}

void RemoveJukeboxElement(const fs::path& assets)
{
    Cut(assets / "config/log_ride/shop.xml", "<jukebox ", "/>", "");
}

// The seats of level 12, the level the shop leads to (the second level of the log ride's pack).
void RemoveNextLevelsPlaces(const fs::path& assets)
{
    const fs::path pack = assets / "config/levels/version1/pack2.xml";
    std::string text = ReadText(pack);
    const size_t level = text.find("<level2 ");
    const size_t begin = text.find("<places>", level);
    const size_t end = text.find("</places>", begin);
    ASSERT_NE(std::string::npos, level);
    ASSERT_NE(std::string::npos, end);
    text.erase(begin, end + std::string("</places>").size() - begin);
    std::ofstream(pack, std::ios::binary) << text;
}

const TContentDamage kShopDamages[] = {
    {"no shop file", RemoveShopFile, "no \"shop\" element in config/{world}/shop.xml"},
    {"no jukebox element", RemoveJukeboxElement, "no \"jukebox\" element (upgrade 10)"},
    {"no places in the next level", RemoveNextLevelsPlaces, "the next level has no \"places\": no seats"},
};

class ShopMalformedContent : public ::testing::TestWithParam<TContentDamage>
{
};

TEST_P(ShopMalformedContent, WritesItsDebugLineOpensAndContinues)
{
    const TContentDamage& damage = GetParam();
    TScratchResources resources;
    TDebugCapture debug;
    ASSERT_NO_FATAL_FAILURE(damage.damage(CopyGameAssets(resources)));

    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << debug.Text();
    run.OpenLevel(kShopLevel);
    ASSERT_NO_FATAL_FAILURE(WaitForTheShop(run, debug));
    ASSERT_TRUE(run.FramesUntil([] { return Shows("continue"); }, 60)) << debug.Text();
    ASSERT_TRUE(run.Tap("continue"));
    ASSERT_TRUE(run.FramesUntil([] { return ShopWindow() == nullptr; }, 300)) << debug.Text();
    ExpectDebugLineAndCleanExit(run, debug, damage.debugLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopMalformedContent, ::testing::ValuesIn(kShopDamages),
                         [](const ::testing::TestParamInfo<TContentDamage>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace VT51::Testing
