// Damaged flip-the-plate content in the whole game, headless: each case damages its own copy of
// the game's asset folder and opens the minigame of story level 4 (the tutorial's level) on it, as
// the shop hands over. Without a tutorial file the game is played untutored; a step name the game
// does not know is skipped and the others lead on; three plates cannot hold the tutorial's, no
// play time leaves nothing to play, and play ends at once; with one plate type the waves are cut
// short and play goes on to the end of the time; level files without their "minigame" element
// leave nothing to play and the game is skipped for the restaurant. Every case writes its debug
// line, reaches the restaurant level, and the program ends with status 0 (under the sanitizers,
// which end it at their first report).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "shell/utils.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "content_damage.h"
#include "fp_run.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

const char* const kFlipThePlateFolder = "config/minigame_flip_the_plate/";

// ---- the damages ----

void RemoveTutorialFile(const fs::path& assets)
{
    ASSERT_TRUE(fs::remove(assets / kFlipThePlateFolder / "tutorial.xml"));
}

void RenameATutorialStep(const fs::path& assets)
{
    Cut(assets / kFlipThePlateFolder / "tutorial.xml", "name=\"collect_plate_2\"", "", "name=\"collect_plate_two\"");
}

void KeepThreePlates(const fs::path& assets)
{
    Cut(assets / kFlipThePlateFolder / "level103.xml", " p3x=", "p15y=\"590\"", "");
}

void KeepOneType(const fs::path& assets)
{
    Cut(assets / kFlipThePlateFolder / "level103.xml", "max_object_type=\"4\"", "", "max_object_type=\"1\"");
}

void NoFlipThePlateTime(const fs::path& assets)
{
    Cut(assets / kFlipThePlateFolder / "level103.xml", "level_time=\"", "\" ", "level_time=\"0\" ");
}

void RenameTheMinigameElementsToFlipThePlate(const fs::path& assets)
{
    for (const char* file : {"level103.xml", "level_default.xml"})
    {
        Cut(assets / kFlipThePlateFolder / file, "<minigame ", "", "<flip_the_plate ");
        Cut(assets / kFlipThePlateFolder / file, "</minigame>", "", "</flip_the_plate>");
    }
}

const TMinigameDamage kFlipThePlateDamages[] = {
    {"NoTutorialFile", RemoveTutorialFile,
     "TVLMgTutorial: no tutorial file config/minigame_flip_the_plate/tutorial.xml: the tutorial is over",
     eMinigameOutcome::kPlayed},
    {"UnknownStep", RenameATutorialStep,
     "TVLMgTutorial: config/minigame_flip_the_plate/tutorial.xml names the unknown step \"collect_plate_two\": skipped",
     eMinigameOutcome::kPlayed},
    {"ThreePlates", KeepThreePlates, "the tutorial's plates 2, 9 and 15 are missing; play ends",
     eMinigameOutcome::kPlayed},
    {"OneType", KeepOneType,
     "Flip the plate: wave 1 shows other than its due plates: no plate type may be shown any more",
     eMinigameOutcome::kPlayed},
    {"NoPlayTime", NoFlipThePlateTime, "\"level_time\" is not above 0; play ends", eMinigameOutcome::kPlayed},
    {"NoMinigameElement", RenameTheMinigameElementsToFlipThePlate,
     "no \"minigame\" element in the level file or in level_default.xml: nothing to play", eMinigameOutcome::kSkipped},
};

using FlipThePlateMalformedContent = ::testing::TestWithParam<TMinigameDamage>;

TEST_P(FlipThePlateMalformedContent, WritesItsDebugLineAndTheGameGoesOnToTheRestaurant)
{
    const TMinigameDamage& damage = GetParam();
    TScratchResources resources;
    TDebugCapture debug;
    const fs::path assets = CopyGameAssets(resources);
    ASSERT_NO_FATAL_FAILURE(damage.damage(assets));

    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << debug.Text();
    run.OpenLoadPart(kFlipThePlateTutorialLevel, TUtils::kPartFlipThePlate);
    if (damage.outcome == eMinigameOutcome::kPlayed)
    {
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("fp_panel_start") != nullptr; }, 600)) << debug.Text();
        ASSERT_TRUE(run.Tap("start"));
        const std::string panel = PlayUntilTheResultPanel(run, kDamagedMinigameSets);
        EXPECT_TRUE(panel == "fp_panel_continue" || panel == "fp_panel_fail") << panel << "\n" << debug.Text();
        run.App().SaveFrame(std::string("fp_malformed_") + damage.name + ".png");
        ASSERT_TRUE(run.Tap("restaurant"));
    }
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("ps_panelstart") != nullptr; }, 900)) << debug.Text();
    EXPECT_EQ(nullptr, FpWindow());
    ExpectDebugLineAndCleanExit(run, debug, damage.debugLine);
}

INSTANTIATE_TEST_SUITE_P(Damages, FlipThePlateMalformedContent, ::testing::ValuesIn(kFlipThePlateDamages),
                         DamageName<TMinigameDamage>);

} // namespace
} // namespace VT51::Testing
