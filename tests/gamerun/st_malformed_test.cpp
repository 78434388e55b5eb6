// Damaged stacker content in the whole game, headless: each case damages its own copy of the
// game's asset folder and opens the stacker of story level 23 (the tutorial's level) on it, as the
// shop hands over. No play time ends play at once; fewer than two product slots are raised to
// two; finish speeds of 0 leave the catches' recoil at full strength; a products file without
// good products lets only bad ones fall, one without bad products only good ones; bad shares of
// 1 (bags of nothing but bad products before the tutorial's last step) let the first good
// product fall instead. The player catches what the game offers; every case writes its debug
// line, reaches a result panel, goes on to the main menu, and the program ends with status 0
// (under the sanitizers, which end it at their first report).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "shell/utils.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "content_damage.h"
#include "level_run.h"
#include "screen_queries.h"
#include "st_run.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

const char* const kStackerFolder = "config/minigame_stacker/";

// ---- the damages ----

void NoStackerTime(const fs::path& assets)
{
    Cut(assets / kStackerFolder / "level302.xml", "time=\"", "\" ", "time=\"0\" ");
}

void OneSlot(const fs::path& assets)
{
    Cut(assets / kStackerFolder / "common.xml", "product_slot_count=\"", "\" ", "product_slot_count=\"1\" ");
}

void NoFinishSpeeds(const fs::path& assets)
{
    Cut(assets / kStackerFolder / "level302.xml", "product_good_speed_finish=\"", "\"\n",
        "product_good_speed_finish=\"0\"\n");
    Cut(assets / kStackerFolder / "level302.xml", "product_bad_speed_finish=\"", "\"\n",
        "product_bad_speed_finish=\"0\"\n");
}

// The products file without its element of good products.
void NoGoodProducts(const fs::path& assets)
{
    Cut(assets / kStackerFolder / "products_haunted_house.xml", "<good>", "</good>", "");
}

void NoBadProducts(const fs::path& assets)
{
    Cut(assets / kStackerFolder / "products_haunted_house.xml", "<bad>", "</bad>", "<bad></bad>");
}

void OnlyBadShares(const fs::path& assets)
{
    Cut(assets / kStackerFolder / "level302.xml", "product_bad_ratio_start=\"", "\" ",
        "product_bad_ratio_start=\"1\" ");
    Cut(assets / kStackerFolder / "level302.xml", "product_bad_ratio_finish=\"", "\"\n",
        "product_bad_ratio_finish=\"1\"\n");
}

const TContentDamage kStackerDamages[] = {
    {"NoPlayTime", NoStackerTime, "Stacker: \"time\" is not above 0: play ends at once"},
    {"OneSlot", OneSlot, "Stacker: \"product_slot_count\" 1 is below 2: 2 slots"},
    {"NoFinishSpeeds", NoFinishSpeeds, "Stacker: both finish speeds are 0: every catch recoils at full strength"},
    {"NoGoodProducts", NoGoodProducts, "lists no good product: only bad ones fall"},
    {"NoBadProducts", NoBadProducts, "lists no bad product: only good ones fall"},
    {"OnlyBadShares", OnlyBadShares,
     "Stacker: the queue holds only bad products before the tutorial's last step: the first good product falls instead"},
};

using StackerMalformedContent = ::testing::TestWithParam<TContentDamage>;

TEST_P(StackerMalformedContent, WritesItsDebugLineAndTheGameStillEnds)
{
    const TContentDamage& damage = GetParam();
    TScratchResources resources;
    TDebugCapture debug;
    const fs::path assets = CopyGameAssets(resources);
    ASSERT_NO_FATAL_FAILURE(damage.damage(assets));

    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << debug.Text();
    run.OpenLoadPart(kStackerTutorialLevel, TUtils::kPartStacker);
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("stacker_panel_start") != nullptr; }, 600)) << debug.Text();
    ASSERT_TRUE(run.Tap("start"));
    const std::string panel = StackerPlayUntilTheResultPanel(run, stacker_aim::eAim::kCatchGood);
    EXPECT_TRUE(panel == "stacker_panel_continue" || panel == "stacker_panel_fail") << panel << "\n" << debug.Text();
    run.App().SaveFrame(std::string("st_malformed_") + damage.name + ".png");
    ASSERT_TRUE(run.Tap("main_menu"));
    ASSERT_TRUE(run.FramesUntil(MainMenuReady, 600)) << debug.Text();
    EXPECT_EQ(nullptr, StackerWindow());
    ExpectDebugLineAndCleanExit(run, debug, damage.debugLine);
}

INSTANTIATE_TEST_SUITE_P(Damages, StackerMalformedContent, ::testing::ValuesIn(kStackerDamages),
                         DamageName<TContentDamage>);

} // namespace
} // namespace VT51::Testing
