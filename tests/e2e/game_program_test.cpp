// The game program on a copy of the game's asset folder with a fresh user folder: the start
// loader hands over to the main menu, scripted clicks play (the profile screen makes the
// suggested profile "player"), turn the first comic's two pages and start level 1 from the map;
// the program ends with status 0, and the next run on the same folder greets "player" at level 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sample_folder.h"

namespace VT51::Testing {
namespace {

// Play (the 280 x 96 button at (372, 330)) once the start scene is over; on the profile screen
// (its 600 x 500 panel centred on the 1024 x 768 screen) Create (160 x 52 at (120, 290) inside
// it) and OK (at (410, 400)); the comic's Next (200 x 56 at (412, 650)) twice; then the map's
// Play (180 x 56 at (412, 672)) with level 1 selected.
constexpr const char* kPlayToLevel1 =
    "OX_SCRIPTED_CLICKS='360:512,378;400:412,450;430:702,560;470:512,678;510:512,678;570:502,700'";

void ExpectOrderlyRun(const TProgramRun& run)
{
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
    EXPECT_EQ(run.output.find("Lua error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Lua Error"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Game ends."), std::string::npos) << "the exit hook ran\n" << run.output;
}

TEST(GameProgram, MakesAProfilePlaysThroughTheComicToALevelAndGreetsThePlayerNextTime)
{
    ASSERT_TRUE(std::filesystem::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
    TSampleFolder folder("assets", "vellop");
    const TProgramRun first = RunProgram(folder, std::string(kPlayToLevel1) + " OX_EXIT_AFTER_FRAMES=660 " + UnwatchedRun());
    ExpectOrderlyRun(first);
    EXPECT_NE(first.output.find("Main menu: no profile yet"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Map: level 1 in mode 0"), std::string::npos) << first.output;

    const TProgramRun second = RunProgram(folder, "OX_EXIT_AFTER_FRAMES=100");
    ExpectOrderlyRun(second);
    EXPECT_NE(second.output.find("Main menu: profile 0 (player) at level 1"), std::string::npos) << second.output;
}

} // namespace
} // namespace VT51::Testing
