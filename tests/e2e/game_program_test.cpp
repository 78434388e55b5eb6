// The game program on a copy of the game's asset folder with a fresh user folder: a new player's
// feed (feeds/profile_comic_map.feed) makes the suggested profile "player" on the profile screen,
// turns the first comic's two pages and starts level 1 from the map; the program ends in order,
// and the next run on the same folder greets "player" at level 1. Each run is bounded by what it
// waits for, within wall-clock limits a busy machine stays well inside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "background_program.h"
#include "sample_folder.h"

namespace VT51::Testing {
namespace {

const std::string kNewPlayerFeed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/profile_comic_map.feed";
constexpr int kPlaySeconds = 360;

void ExpectOrderlyRun(const TProgramRun& run)
{
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
    EXPECT_EQ(run.output.find("Lua error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Lua Error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Feed failed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Game ends."), std::string::npos) << "the exit hook ran\n" << run.output;
}

// Runs the program until it writes the line, then ends it as the system does.
TProgramRun RunUntil(const TSampleFolder& folder, const std::string& environment, const std::string& line)
{
    TBackgroundProgram program(folder, environment + " " + UnwatchedRun(), kPlaySeconds + 30);
    const bool written = program.WaitForOutput(line, kPlaySeconds, "Feed failed");
    TProgramRun run = program.Stop();
    EXPECT_TRUE(written) << "no line \"" << line << "\"\n" << run.output;
    return run;
}

TEST(GameProgram, MakesAProfilePlaysThroughTheComicToALevelAndGreetsThePlayerNextTime)
{
    ASSERT_TRUE(std::filesystem::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
    TSampleFolder folder("assets", "vellop");
    const TProgramRun first = RunUntil(folder, "OX_FEED='" + kNewPlayerFeed + "'", "Map: level 1 in mode 0");
    ExpectOrderlyRun(first);
    EXPECT_NE(first.output.find("Main menu: no profile yet"), std::string::npos) << first.output;

    const TProgramRun second = RunUntil(folder, "", "Main menu: profile 0 (player) at level 1");
    ExpectOrderlyRun(second);
}

} // namespace
} // namespace VT51::Testing
