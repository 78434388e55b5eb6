// The game closed at its main menu, start after start: the real program in a window of an X
// server of the test's own, framed by a real window manager, its frames drawn by the software GL
// driver with its rasteriser threads and shown by real buffer swaps, as a player on such a
// machine sees them. Each start is closed through the window manager (which sends the window its
// WM_DELETE_WINDOW) about 3 s after the main menu shows, while every core of the machine is kept
// busy with other work at the lowest priority (as other programs' background work is, which
// leaves the machine usable meanwhile), and must end by itself, in order, within 5 s of the
// request; one that is still running a minute later has frozen, and its threads' stacks are
// shown. 200 starts, under the long_play label (docs/testing.md): `make test`
// closes the program at its main menu already (tests/tour/close_test.cpp), without the load.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "background_program.h"
#include "sample_folder.h"
#include "sdl/application.h"
#include "window_manager_process.h"
#include "x11_client.h"
#include "xvfb_server.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMenuWindowTitle = "Vellop";
constexpr const char* kNoProfileMenu = "Main menu: no profile yet";
constexpr int kStarts = 200;
// The window's size once a window manager fitted it below its title bar on the 1024 x 768 screen.
constexpr int kFittedWidth = 1000;
constexpr int kFittedHeight = 720;
// Seconds to the main menu (a sanitized start on a machine whose cores are all busy), the pause on
// it, the longest a close may take, and the time after which a start that has not ended counts as
// frozen.
constexpr int kSecondsToTheMenu = 600;
constexpr auto kTimeOnTheMenu = std::chrono::seconds(3);
constexpr double kMostSecondsToClose = 5.0;
constexpr int kFrozenAfterSeconds = 60;

// The priority of the busy threads: the lowest, as other programs' background work has.
constexpr int kBusyNice = 19;

// Threads that keep every core of the machine busy while they live.
class TBusyCores
{
public:
    TBusyCores()
    {
        for (unsigned core = 0; core < std::max(1u, std::thread::hardware_concurrency()); ++core)
            mThreads.emplace_back([this] {
                setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), kBusyNice);
                while (!mStop.load(std::memory_order_relaxed))
                {
                }
            });
    }
    ~TBusyCores()
    {
        mStop = true;
        for (std::thread& thread : mThreads)
            thread.join();
    }
    TBusyCores(const TBusyCores&) = delete;
    TBusyCores& operator=(const TBusyCores&) = delete;

private:
    std::atomic<bool> mStop{false};
    std::vector<std::thread> mThreads;
};

// Every thread's stack of the program that the background program's command started, read by the
// debugger when one is installed.
std::string ThreadStacksOfTheProgram(const TBackgroundProgram& program)
{
    // The command ends in `timeout`, whose one child is the program.
    std::ifstream children("/proc/" + std::to_string(program.Pid()) + "/task/" + std::to_string(program.Pid()) +
                           "/children");
    int pid = 0;
    if (!(children >> pid))
        return "(the program's process was not found)";
    const std::string command = "gdb -p " + std::to_string(pid) + " -batch -ex 'thread apply all bt' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "(no debugger)";
    std::string stacks;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe))
        stacks += buffer;
    pclose(pipe);
    return stacks;
}

class MainMenuCloseLong : public ::testing::TestWithParam<int>
{
protected:
    static void SetUpTestSuite()
    {
        sServer = new TXvfbServer(1024, 768);
        sWindowManager = new TWindowManagerProcess(sServer->Display());
        sFolder = new TSampleFolder("assets", "vellop");
        sBusy = new TBusyCores();
    }
    static void TearDownTestSuite()
    {
        delete sBusy;
        sBusy = nullptr;
        delete sFolder;
        delete sWindowManager;
        delete sServer;
        sFolder = nullptr;
        sWindowManager = nullptr;
        sServer = nullptr;
    }

    void CloseAtTheMainMenu()
    {
        ASSERT_TRUE(fs::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
        ASSERT_FALSE(sServer->Display().empty()) << "Xvfb could not be started (scripts/install-deps installs it)";
        ASSERT_TRUE(sWindowManager->Running())
            << "the window manager could not be started (scripts/install-deps installs it)";
        // The frames are drawn and swapped as a player's are; the driver keeps its default
        // rasteriser threads, whatever the test processes are given.
        TBackgroundProgram program(
            *sFolder, OnXServer(sServer->Display()) + " LP_NUM_THREADS=", kSecondsToTheMenu + kFrozenAfterSeconds + 60);
        if (!program.WaitForOutput(kNoProfileMenu, kSecondsToTheMenu))
            FAIL() << "no main menu\n" << program.Stop().output;
        TX11Client client(sServer->Display());
        const TX11Client::TWindowId window = client.FindWindow(kMenuWindowTitle);
        ASSERT_NE(window, 0u) << "no window titled " << kMenuWindowTitle << "\n" << program.Stop().output;
        // Every other start has its window fitted below its title bar, as a player does on a
        // screen of the window's size: its frames are then scaled into the window by the
        // presenting context, the others go straight into the window.
        if (GetParam() % 2 == 1)
            client.Place(window, kFittedWidth, kFittedHeight);
        std::this_thread::sleep_for(kTimeOnTheMenu);

        const auto asked = std::chrono::steady_clock::now();
        client.AskWindowManagerToClose(window);
        const bool ended = program.WaitForExit(kFrozenAfterSeconds);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
        if (!ended)
        {
            const std::string stacks = ThreadStacksOfTheProgram(program);
            FAIL() << "frozen: still running " << kFrozenAfterSeconds << " s after the close request\n"
                   << program.Stop().output << "\n"
                   << stacks;
        }
        const TProgramRun run = program.Stop();
        std::printf("start %d: closed %.1f s after the request\n", GetParam(), seconds);
        EXPECT_LE(seconds, kMostSecondsToClose) << run.output;
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
        const size_t close = run.output.find(kWindowCloseLine);
        EXPECT_NE(close, std::string::npos) << "the close request ended it\n" << run.output;
        EXPECT_LT(close, run.output.find("Game ends.")) << run.output;
    }

    static inline TXvfbServer* sServer = nullptr;
    static inline TWindowManagerProcess* sWindowManager = nullptr;
    static inline TSampleFolder* sFolder = nullptr;
    static inline TBusyCores* sBusy = nullptr;
};

TEST_P(MainMenuCloseLong, UnderFullLoadEndsWithinFiveSecondsOfTheWindowsCloseRequest)
{
    CloseAtTheMainMenu();
}

INSTANTIATE_TEST_SUITE_P(Starts, MainMenuCloseLong, ::testing::Range(0, kStarts));

} // namespace
} // namespace VT51::Testing
