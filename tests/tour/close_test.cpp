// Closing the window of the real program on each screen of the tour: the program plays the
// tour's feed for the real program (feeds/close_tour.feed, and for the screens the developer
// console opens over the game feeds/close_tour_menus.feed) up to the screen's "stop" line, on a
// fresh copy of the game's asset folder and user folder, in a window of an X server of the
// test's own, and is closed once it has played that line by the close request a window manager
// sends (WM_DELETE_WINDOW, not a signal). It ends within a few seconds with status 0, the close
// line before the exit hook's, with no sanitizer report, and the next start on the same folder
// greets the profile made on the way (none before the profile screen's Create). Every wait is
// for what the program writes, within a wall-clock limit a busy machine stays well inside.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "background_program.h"
#include "sdl/application.h"
#include "sample_folder.h"
#include "support/asset_names.h"
#include "tour_conditions.h"
#include "tour_run.h"
#include "x11_client.h"
#include "xvfb_server.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

// The feeds in the order of the table's rows.
constexpr const char* kFeeds[] = {"close_tour.feed", "close_tour_menus.feed"};
constexpr const char* kStopMark = "# stop: ";
constexpr const char* kWindowTitle = "Vellop";
// Seconds the program may take to reach a stop, to show its main menu, and to end once its
// window is closed: generous limits, never a count of frames. The sanitized program on two cores
// shared by six such runs took 260 s to reach the pause panel; the test's own limit is 900 s.
constexpr int kStopSeconds = 600;
constexpr int kMenuSeconds = 180;
constexpr int kCloseSeconds = 30;
constexpr const char* kMainMenu = "Main menu: ";

struct TStop
{
    std::string feed;
    std::string screen;
    int line = 0;             // in the feed
    std::string content;      // of that line, without its comment
    bool profileMade = false; // a line before it taps the profile screen's Create
};

// The feeds' stop lines, in order.
std::vector<TStop> Stops()
{
    std::vector<TStop> stops;
    for (const char* feed : kFeeds)
    {
        std::ifstream in(TourFeed(feed));
        int number = 0;
        bool profileMade = false;
        for (std::string line; std::getline(in, line);)
        {
            ++number;
            const size_t mark = line.find(kStopMark);
            if (mark != std::string::npos && line[0] != '#')
            {
                TStop stop;
                stop.feed = feed;
                stop.screen = line.substr(mark + std::string(kStopMark).size());
                stop.line = number;
                stop.content = line.substr(0, line.find('#'));
                stop.content.erase(stop.content.find_last_not_of(' ') + 1);
                stop.profileMade = profileMade;
                stops.push_back(stop);
            }
            profileMade = profileMade || (line[0] != '#' && line.find("tap @win_create") != std::string::npos);
        }
    }
    return stops;
}

// The feed's lines up to the stop's, so that the program stays on the stop's screen: frames
// come much faster than a display's, and the feed would have gone on while the test closes.
// Answers the debug line the program writes once it plays the stop's line.
std::string WriteFeedToTheStop(const TStop& stop, const fs::path& path)
{
    std::ifstream in(TourFeed(stop.feed));
    std::ofstream out(path);
    std::string line;
    for (int number = 1; number <= stop.line && std::getline(in, line); ++number)
        out << line << "\n";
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

// Closes the program by its window; it ends within a few seconds, in order: the close request,
// then the exit hook, which saves the progress.
void CloseAndExpectAnOrderlyEnd(TBackgroundProgram& program, const std::string& display)
{
    const auto asked = std::chrono::steady_clock::now();
    const TClosedRun closed = CloseByTheWindow(program, display, kWindowTitle, kCloseSeconds);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    const TProgramRun& run = closed.run;
    ASSERT_TRUE(closed.windowFound) << "no window titled " << kWindowTitle << "\n" << run.output;
    EXPECT_TRUE(closed.endedInTime) << "still running " << kCloseSeconds << " s after the close request\n"
                                    << run.output;
    ExpectOrderlyEnd(run);
    const size_t close = run.output.find(kWindowCloseLine);
    EXPECT_NE(close, std::string::npos) << "the window's close request ended it (" << seconds << " s)\n" << run.output;
    EXPECT_LT(close, run.output.find("Game ends.")) << run.output;
    EXPECT_EQ(run.output.find("Feed plays", close), std::string::npos) << "nothing played after the close\n"
                                                                       << run.output;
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

    TXvfbServer server(1024, 768);
    ASSERT_FALSE(server.Display().empty()) << "Xvfb could not be started (scripts/install-deps installs it)";
    const std::string onX = OnXServer(server.Display());
    TSampleFolder folder("assets", "vellop");
    WriteTourSettings(folder.Assets(), false);
    const fs::path feed = folder.Root() / stop.feed;
    const std::string marker = WriteFeedToTheStop(stop, feed);
    {
        TBackgroundProgram program(folder, "OX_FEED='" + feed.string() + "' " + onX + " " + UnwatchedRun(),
                                   kStopSeconds + kCloseSeconds + 30);
        const bool reached = program.WaitForOutput(marker, kStopSeconds, "Feed failed");
        // The screen has its frames drawn before the window is closed on it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!reached)
        {
            const TProgramRun run = program.Stop();
            FAIL() << "the feed did not reach \"" << marker << "\"\n" << run.output;
        }
        CloseAndExpectAnOrderlyEnd(program, server.Display());
    }

    TBackgroundProgram next(folder, onX + " " + UnwatchedRun(), kMenuSeconds + kCloseSeconds + 30);
    const bool menu = next.WaitForOutput(kMainMenu, kMenuSeconds);
    const std::string greeting = next.Output();
    CloseAndExpectAnOrderlyEnd(next, server.Display());
    ASSERT_TRUE(menu) << "the next start showed no main menu\n" << greeting;
    if (stop.profileMade)
        EXPECT_NE(greeting.find("Main menu: profile 0 (player1) at level "), std::string::npos) << greeting;
    else
        EXPECT_NE(greeting.find("Main menu: no profile yet"), std::string::npos) << greeting;
}

std::string StopName(const ::testing::TestParamInfo<int>& info)
{
    const std::vector<TStop> stops = Stops();
    std::string name = size_t(info.param) < stops.size() ? stops[size_t(info.param)].screen : "stop";
    for (char& c : name)
        if (!std::isalnum((unsigned char)c))
            c = '_';
    return std::to_string(info.param) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(OnEachScreen, TourClose, ::testing::Range(0, int(Stops().size())), StopName);

} // namespace
} // namespace VT51::Testing
