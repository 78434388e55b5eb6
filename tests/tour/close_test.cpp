// Closing the window of the real program on each screen of the tour: the program plays the
// tour's feed for the real program (feeds/close_tour.feed) up to the screen's "stop" line, on a
// fresh copy of the game's asset folder and user folder, and is closed (the termination signal,
// which the platform layer turns into the window's close event) once it has played that line. It ends
// with status 0, runs its exit hook, leaves no sanitizer report, and the next start on the same
// folder greets the profile made on the way (none before the profile screen's Create).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "background_program.h"
#include "sample_folder.h"
#include "support/asset_names.h"
#include "tour_conditions.h"
#include "tour_run.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFeed = "close_tour.feed";
constexpr const char* kStopMark = "# stop: ";
// Seconds the program may take to reach a stop (sanitized build, busy machine).
constexpr int kStopSeconds = 150;

struct TStop
{
    std::string screen;
    int line = 0;        // in the feed
    std::string content; // of that line, without its comment
};

// The feed's stop lines, in order.
std::vector<TStop> Stops()
{
    std::vector<TStop> stops;
    std::ifstream in(TourFeed(kFeed));
    int number = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++number;
        const size_t mark = line.find(kStopMark);
        if (mark == std::string::npos || line[0] == '#') continue;
        TStop stop;
        stop.screen = line.substr(mark + std::string(kStopMark).size());
        stop.line = number;
        stop.content = line.substr(0, line.find('#'));
        stop.content.erase(stop.content.find_last_not_of(' ') + 1);
        stops.push_back(stop);
    }
    return stops;
}

// The feed's lines up to the stop's, so that the program stays on the stop's screen: frames
// come much faster than a display's, and the feed would have gone on while the test closes.
// Answers the debug line the program writes once it plays the stop's line.
std::string WriteFeedToTheStop(const TStop& stop, const fs::path& path)
{
    std::ifstream in(TourFeed(kFeed));
    std::ofstream out(path);
    std::string line;
    for (int number = 1; number <= stop.line && std::getline(in, line); ++number) out << line << "\n";
    return "Feed plays " + path.string() + ":" + std::to_string(stop.line) + ": " + stop.content;
}

void ExpectOrderlyEnd(const TProgramRun& run)
{
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
    EXPECT_EQ(run.output.find("Lua error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Lua Error"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Game ends."), std::string::npos) << "the exit hook ran\n" << run.output;
}

class TourClose : public ::testing::TestWithParam<int>
{
};

TEST_P(TourClose, ClosingTheWindowEndsInOrderAndKeepsTheProgress)
{
    ASSERT_TRUE(fs::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
    const std::vector<TStop> stops = Stops();
    ASSERT_LT(size_t(GetParam()), stops.size());
    const TStop& stop = stops[size_t(GetParam())];
    SCOPED_TRACE("closed on the " + stop.screen);
    const bool profileMade = stops.size() > 2 && stop.line > stops[1].line;

    TSampleFolder folder("assets", "vellop");
    WriteTourSettings(folder.Assets(), false);
    const fs::path feed = folder.Root() / kFeed;
    const std::string marker = WriteFeedToTheStop(stop, feed);
    {
        TBackgroundProgram program(folder, "OX_FEED='" + feed.string() + "' " + UnwatchedRun(), kStopSeconds + 30);
        const fs::path output = folder.Root() / "program-output.txt";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStopSeconds);
        bool reached = false;
        bool failed = false;
        while (!reached && !failed && program.IsRunning() && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::string text = ReadText(output);
            reached = text.find(marker) != std::string::npos;
            failed = text.find("Feed failed") != std::string::npos;
        }
        // The screen has its frames drawn before the window is closed on it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const TProgramRun run = program.Stop();
        ASSERT_TRUE(reached) << "the feed did not reach \"" << marker << "\"\n" << run.output;
        EXPECT_EQ(run.output.find("Feed failed"), std::string::npos) << run.output;
        ExpectOrderlyEnd(run);
    }

    const TProgramRun next = RunProgram(folder, "OX_EXIT_AFTER_FRAMES=60");
    ExpectOrderlyEnd(next);
    if (profileMade)
        EXPECT_NE(next.output.find("Main menu: profile 0 (player1) at level "), std::string::npos) << next.output;
    else
        EXPECT_NE(next.output.find("Main menu: no profile yet"), std::string::npos) << next.output;
}

std::string StopName(const ::testing::TestParamInfo<int>& info)
{
    const std::vector<TStop> stops = Stops();
    std::string name = size_t(info.param) < stops.size() ? stops[size_t(info.param)].screen : "stop";
    for (char& c : name)
        if (!std::isalnum((unsigned char)c)) c = '_';
    return std::to_string(info.param) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(OnEachScreen, TourClose, ::testing::Range(0, int(Stops().size())), StopName);

} // namespace
} // namespace VT51::Testing
