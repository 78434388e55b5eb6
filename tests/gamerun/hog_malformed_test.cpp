// Damaged hidden-object content in the whole game, headless: each case damages its own copy of the
// game's asset folder and opens the minigame of story level 16 (the log ride's sixth, level205.xml)
// on it, as the shop hands over. Without any level file there is nothing to play and the game is
// skipped for the restaurant; "points_for_sub" 0 makes every found object a dish; "time" 0 ends
// play at once; an object without "bbox" can never be found while the others can. Every case
// writes its debug line, reaches the restaurant level, and the program ends with status 0 (under
// the sanitizers, which end it at their first report).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "content_damage.h"
#include "hog_run.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kHiddenObjectsLevel = 16;
const char* const kHiddenObjectsFolder = "config/minigame_hog/";

// ---- the damages ----

void RemoveTheLevelFiles(const fs::path& assets)
{
    for (const char* file : {"level205.xml", "level_default.xml"})
        ASSERT_TRUE(fs::remove(assets / kHiddenObjectsFolder / file));
}

void NoPointsForSub(const fs::path& assets)
{
    Cut(assets / kHiddenObjectsFolder / "level205.xml", "points_for_sub=\"", "\" ", "points_for_sub=\"0\" ");
}

void NoTime(const fs::path& assets)
{
    Cut(assets / kHiddenObjectsFolder / "level205.xml", " time=\"", "\" ", " time=\"0\" ");
}

void AnObjectWithoutOutline(const fs::path& assets)
{
    Cut(assets / kHiddenObjectsFolder / "level205.xml", "bbox=\"", "\"/>", "/>");
}

const TMinigameDamage kHiddenObjectsDamages[] = {
    {"NoLevelFiles", RemoveTheLevelFiles,
     "Hidden object: neither the level's file nor level_default.xml can be read: nothing to play; play ends",
     eMinigameOutcome::kSkipped},
    {"PointsForSubZero", NoPointsForSub,
     "Hidden object: \"points_for_sub\" 0 is below 1; every found object makes a dish", eMinigameOutcome::kPlayed},
    {"TimeZero", NoTime, "Hidden object: \"time\" is not above 0; play ends", eMinigameOutcome::kPlayed},
    {"ObjectWithoutOutline", AnObjectWithoutOutline, "has no outline of three \"bbox\" points: it can never be found",
     eMinigameOutcome::kPlayed},
};

using HiddenObjectsMalformedContent = ::testing::TestWithParam<TMinigameDamage>;

TEST_P(HiddenObjectsMalformedContent, WritesItsDebugLineAndTheGameGoesOnToTheRestaurant)
{
    const TMinigameDamage& damage = GetParam();
    TScratchResources resources;
    TDebugCapture debug;
    const fs::path assets = CopyGameAssets(resources);
    ASSERT_NO_FATAL_FAILURE(damage.damage(assets));

    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << debug.Text();
    run.OpenLoadPart(kHiddenObjectsLevel, TUtils::kPartHog);
    if (damage.outcome == eMinigameOutcome::kPlayed)
    {
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("hog_panel_start") != nullptr; }, 600)) << debug.Text();
        ASSERT_TRUE(run.Tap("start"));
        const std::string panel = PlayHogUntilTheResultPanel(run);
        EXPECT_TRUE(panel == "hog_panel_continue" || panel == "hog_panel_fail") << panel << "\n" << debug.Text();
        run.App().SaveFrame(std::string("hog_malformed_") + damage.name + ".png");
        ASSERT_TRUE(run.Tap("restaurant"));
    }
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("lr_panelstart") != nullptr; }, 900)) << debug.Text();
    EXPECT_EQ(nullptr, HogWindow());
    ExpectDebugLineAndCleanExit(run, debug, damage.debugLine);
}

INSTANTIATE_TEST_SUITE_P(Damages, HiddenObjectsMalformedContent, ::testing::ValuesIn(kHiddenObjectsDamages),
                         DamageName<TMinigameDamage>);

} // namespace
} // namespace VT51::Testing
