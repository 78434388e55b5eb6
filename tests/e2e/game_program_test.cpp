// The game program on a copy of the game's asset folder with a fresh user folder: the start
// loader hands over to the start screen, a scripted click starts level 14, the program ends with
// status 0, and the next run on the same folder starts at level 14.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sample_folder.h"

namespace VT51::Testing {
namespace {

// The centre of level 14's button on the start screen (the 480 x 300 panel is centred on the
// 1024 x 768 screen; the 72 x 72 buttons stand 88 apart, five a row, from (28, 120) inside it).
constexpr const char* kClickLevel14 = "OX_SCRIPTED_CLICKS='300:600,390'";

void ExpectOrderlyRun(const TProgramRun& run)
{
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
    EXPECT_EQ(run.output.find("Lua error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Lua Error"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Game ends."), std::string::npos) << "the exit hook ran\n" << run.output;
}

TEST(GameProgram, StartsALevelAndResumesThereNextTime)
{
    ASSERT_TRUE(std::filesystem::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
    TSampleFolder folder("assets", "vellop");
    const TProgramRun first = RunProgram(folder, std::string(kClickLevel14) + " OX_EXIT_AFTER_FRAMES=400");
    ExpectOrderlyRun(first);
    EXPECT_NE(first.output.find("Start screen: profile 0 at level 1"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Scripted click at 600,390"), std::string::npos) << first.output;

    const TProgramRun second = RunProgram(folder, "OX_EXIT_AFTER_FRAMES=100");
    ExpectOrderlyRun(second);
    EXPECT_NE(second.output.find("Start screen: profile 0 at level 14"), std::string::npos) << second.output;
}

} // namespace
} // namespace VT51::Testing
