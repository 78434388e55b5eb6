// The game program on a copy of the game's asset folder with a fresh user folder: the start
// loader hands over to the main menu, scripted clicks play (making the profile "player"), turn
// the first comic's two pages and start level 14 in the restaurant chooser; the program ends
// with status 0, and the next run on the same folder greets "player" at level 14.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sample_folder.h"

namespace VT51::Testing {
namespace {

// Play (the 280 x 96 button at (372, 330)) once the start scene is over; the comic's Next (200 x
// 56 at (412, 650)) twice; then level 14 of the chooser (its 480 x 380 panel centred on the
// 1024 x 768 screen; the 72 x 72 buttons stand 88 apart, five a row, from (28, 120) inside it).
constexpr const char* kPlayToLevel14 = "OX_SCRIPTED_CLICKS='360:512,378;420:512,678;460:512,678;520:600,350'";

void ExpectOrderlyRun(const TProgramRun& run)
{
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
    EXPECT_EQ(run.output.find("Lua error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Lua Error"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Game ends."), std::string::npos) << "the exit hook ran\n" << run.output;
}

TEST(GameProgram, PlaysThroughTheComicToALevelAndGreetsThePlayerNextTime)
{
    ASSERT_TRUE(std::filesystem::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
    TSampleFolder folder("assets", "vellop");
    const TProgramRun first = RunProgram(folder, std::string(kPlayToLevel14) + " OX_EXIT_AFTER_FRAMES=600");
    ExpectOrderlyRun(first);
    EXPECT_NE(first.output.find("Main menu: no profile yet"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Scripted click at 600,350"), std::string::npos) << first.output;

    const TProgramRun second = RunProgram(folder, "OX_EXIT_AFTER_FRAMES=100");
    ExpectOrderlyRun(second);
    EXPECT_NE(second.output.find("Main menu: profile 0 (player) at level 14"), std::string::npos) << second.output;
}

} // namespace
} // namespace VT51::Testing
