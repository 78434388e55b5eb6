// The whole game with play metrics switched on, in one process on a copy of the game's asset folder
// (headless, fresh user folder): the main menu shows, its screen script writes a status block, and
// closing the window ends the run. The log in the user folder then holds that status record, then
// the session record (written at shut-down), and "time.dat" the play time. A second run, whose
// earlier play time is set just short of 15 minutes, appends to the log, writes the 15-minute
// progress record as soon as it is defined, and raises the total. With metrics off (as the pack
// ships) no log is written, and finished blocks go to the analytics client as the pack's events
// file describes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ox/file.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "sdl/application.h"
#include "support/app_session.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "metrics_files.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kJustShortOf15Minutes = 15 * 60000 - 1;

std::vector<std::string> RecordNames(const std::string& log)
{
    std::vector<std::string> names;
    for (const std::string& record : Records(log))
        names.push_back(record.substr(0, record.find(',')));
    return names;
}

std::string RecordNamed(const std::string& log, const std::string& name)
{
    for (const std::string& record : Records(log))
        if (record.rfind(name + ",", 0) == 0)
            return record;
    return std::string();
}

class GameMetrics : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy(fs::path(OX_TEST_SOURCE_DIR) / "assets", fs::path(mResources.Root()) / "assets",
                 fs::copy_options::recursive);
    }

    void SwitchMetricsOn()
    {
        const fs::path assets = fs::path(mResources.Root()) / "assets";
        std::string settings = ReadBytes(assets / "settings.xml");
        const size_t off = settings.find("<prevora>0</prevora>");
        ASSERT_NE(off, std::string::npos) << settings;
        settings.replace(off, std::strlen("<prevora>0</prevora>"), "<prevora>1</prevora>");
        std::ofstream(assets / "settings.xml", std::ios::binary) << settings;
    }

    // Starts the game, waits for the main menu, has its screen script write a status block, and
    // closes the window; answers the user folder.
    fs::path PlayOnce(const char* recordName)
    {
        // The settings as the program's entry loads them before the application starts.
        TPlatform::LoadConfigFile(str("::assets/settings.xml"));
        TAppSession run;
        EXPECT_TRUE(run.Launched()) << "no OpenGL ES 1.1 context on this machine";
        if (!run.Launched())
            return {};
        EXPECT_TRUE(run.FramesUntil([] { return Find("mainmenu") && !Find("startloader"); })) << mDebug.Text();
        const fs::path user = TFile::mUserDir.get_utf8();
        run.Frames(5);
        TWindowManager* windows = TWindowManager::GetInstance();
        windows->DoLuaString(windows->GetTopModalWindow(),
                             str::getFormatted("SetState('begin-status', '%s'); SetState('add-value', 'main menu'); "
                                               "SetState('add-timer', 'mainmenu'); SetState('end-status', '%s')",
                                               recordName, recordName));
        run.Frames(100);
        run.Close();
        EXPECT_TRUE(run.FramesUntil([&run] { return run.Application().IsTerminated(); }, 120)) << mDebug.Text();
        return user;
    }

    TScratchResources mResources; // its user folder lasts for both runs
    TDebugCapture mDebug;
};

TEST_F(GameMetrics, RunsLeaveTheirRecordsInTheLogAndAddUpTheirPlayTime)
{
    SwitchMetricsOn();
    const fs::path user = PlayOnce("FirstRun");
    ASSERT_FALSE(user.empty());
    const std::string log = ReadBytes(user / "metrics.txt");
    EXPECT_EQ(RecordNames(log), (std::vector<std::string>{"FirstRun", "SessionData"})) << log;
    // Name, date, time of day, seconds played, then the machine, the version, the session
    // timer, six screen timers and three states.
    const std::string session = RecordNamed(log, "SessionData");
    EXPECT_EQ(std::count(session.begin(), session.end(), ','), 15) << session;
    EXPECT_NE(session.find(",1.0,"), std::string::npos) << session;
    EXPECT_NE(RecordNamed(log, "FirstRun").find(",\"main menu\","), std::string::npos) << log;
    ASSERT_TRUE(fs::exists(user / "time.dat"));
    EXPECT_EQ(fs::file_size(user / "time.dat"), 4u);
    const uint32_t firstTotal = ReadTotal(user / "time.dat");
    EXPECT_GT(firstTotal, 0u);
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();

    // The second run starts 1 ms short of 15 minutes played: its 15-minute record falls due as
    // soon as the game has defined it.
    std::ofstream(user / "time.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(&kJustShortOf15Minutes), sizeof kJustShortOf15Minutes);
    mDebug.Clear();
    EXPECT_EQ(PlayOnce("SecondRun"), user);
    const std::string both = ReadBytes(user / "metrics.txt");
    EXPECT_EQ(both.substr(0, log.size()), log) << "appended, never rewritten";
    EXPECT_EQ(RecordNames(both),
              (std::vector<std::string>{"FirstRun", "SessionData", "Progress-15", "SecondRun", "SessionData"}))
        << both;
    EXPECT_GT(ReadTotal(user / "time.dat"), kJustShortOf15Minutes);
}

TEST_F(GameMetrics, WithMetricsOffFinishedBlocksGoToTheAnalyticsClient)
{
    const fs::path user = PlayOnce("Scripted");
    ASSERT_FALSE(user.empty());
    EXPECT_FALSE(fs::exists(user / "metrics.txt"));
    EXPECT_FALSE(fs::exists(user / "time.dat"));
    // The pack's events file names the game, an event of each record's own (the parameters listed
    // in name order) and a catch-all event with two parameters for the scripts' blocks.
    EXPECT_TRUE(mDebug.Contains("Analytics session started for the game vellop-local.")) << mDebug.Text();
    EXPECT_TRUE(mDebug.Contains("Analytics event Scripted { computer = 'main menu', level = ")) << mDebug.Text();
    EXPECT_TRUE(mDebug.Contains("Analytics event SessionData { comic_time = ")) << mDebug.Text();
    EXPECT_TRUE(mDebug.Contains(", version = '1.0' }")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
