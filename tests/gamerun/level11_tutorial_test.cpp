// Level 11 of the whole game played by a feed file (tests/e2e/feeds/level11_tutorial.feed), in
// one process on a copy of the game's asset folder, headless, in fake time, with play metrics
// on: from the start panel through every step of the soup and sandwich tutorial, the third
// guest's clam soup, then the guests' payments and tables, to the won panel. The score is recomputed from the score system's event
// lines with the pack's prices and found in the status bar and the saved level record; the
// steps' metrics records, the level's and the session's come in order in the metrics log; the
// run shuts down in order, and a second run adds its time to the play time. The feed's pictures
// are saved in the test output folder.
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
#include "ox/platform.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "progress/userdata.h"
#include "restaurant/play/scoresys.h"
#include "restaurant/play/tutorialsteps.h"
#include "sdl/application.h"
#include "shell/scriptcall.h"
#include "support/app_session.h"
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "support/scratch_platform.h"
#include "toolkit/gamerandom.h"
#include "toolkit/resourcemanager.h"
#include "feed_run.h"
#include "metrics_files.h"
#include "score_replay.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

const std::string kLogRideTutorialFeed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/level11_tutorial.feed";

// The log's records, in order, each split at its commas (no field of these holds one).
std::vector<std::vector<std::string>> SplitRecords(const std::string& log)
{
    std::vector<std::vector<std::string>> records;
    for (const std::string& record : Records(log))
        records.push_back(Fields(record));
    return records;
}

class Level11Run : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const fs::path assets = fs::path(mResources.Root()) / "assets";
        fs::copy(fs::path(OX_TEST_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
        std::string settings = ReadBytes(assets / "settings.xml");
        const size_t off = settings.find("<prevora>0</prevora>");
        ASSERT_NE(off, std::string::npos) << settings;
        settings.replace(off, std::strlen("<prevora>0</prevora>"), "<prevora>1</prevora>");
        std::ofstream(assets / "settings.xml", std::ios::binary) << settings;
        TLRScoreSys::SetEventLog(true);
        TGameRandom::Seed(11);
    }

    void TearDown() override { TLRScoreSys::SetEventLog(false); }

    // Starts the game, waits for the main menu and opens level 11 on its start panel.
    void OpenLevel11(TAppSession& run, TFeedRun& feed)
    {
        TPlatform::LoadConfigFile("::assets/settings.xml");
        ASSERT_TRUE(run.Launched()) << "no OpenGL ES 1.1 context on this machine";
        ASSERT_TRUE(feed.FramesUntil(run, [] {
            return Find("mainmenu") && !Find("startloader") && TResourceManager::GetInstance()->IsConfigLoaded();
        })) << mDebug.Text();
        mUser = TFile::mUserDir.get_utf8();
        TUserData::GetInstance()->SetCurrLevelNum(11);
        RunScriptCommand("SwapToModal('scripts/log_ride/lr_game_loop.lua')");
    }

    void CloseInOrder(TAppSession& run, TFeedRun& feed)
    {
        run.Close();
        EXPECT_TRUE(feed.FramesUntil(
            run, [&run] { return run.Application().IsTerminated(); }, 120))
            << mDebug.Text();
        EXPECT_EQ(0, run.Application().GetExitStatus());
        EXPECT_TRUE(mDebug.Contains("Game ends.")) << mDebug.Text();
        EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
        EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    }

    TScratchResources mResources;
    TDebugCapture mDebug;
    fs::path mUser;
};

TEST_F(Level11Run, TheFeedPlaysTheTutorialAndTheLevelToTheWonPanelAndTheMetricsLogFollows)
{
    unsigned saved = 0;
    std::string scoreText;
    {
        TFakeTime time(1000);
        TFeedRun feed(time);
        TAppSession run;
        OpenLevel11(run, feed);
        ASSERT_EQ("", feed.Play(run, kLogRideTutorialFeed)) << mDebug.Text();
        ASSERT_TRUE(Shows("lr_panelwin")) << "the won panel";
        scoreText = TextInAnyModal("lr_score");
        saved = TUserData::GetInstance()->Mode().mLevels[11].mLevelScore;
        CloseInOrder(run, feed);
    }

    // The score, recomputed from the events with the pack's prices, shows and is saved.
    const TScoreReplay replay(fs::path(mResources.Root()) / "assets/config/log_ride/scores.xml", mDebug.Text());
    EXPECT_EQ("", replay.Mismatches());
    EXPECT_GE(replay.Events(), 9) << "three guests served, paid and cleared\n" << mDebug.Text();
    EXPECT_EQ(replay.Score(), saved);
    EXPECT_NE(std::string::npos, scoreText.find(std::to_string(replay.Score()))) << scoreText;

    // Every tutorial step left its record, in order, none skipped, and then the level's news.
    std::vector<int> steps;
    for (const auto& record : SplitRecords(ReadBytes(mUser / "metrics.txt")))
        if (record.size() > 6 && record[0] == "TutorialTextExit")
        {
            steps.push_back(std::stoi(record[record.size() - 4]));
            EXPECT_EQ("0", record[record.size() - 3]) << "not skipped";
        }
    std::vector<int> expected(25);
    for (int i = 0; i < 25; ++i)
        expected[size_t(i)] = i;
    expected.push_back(kTutorialNewsHint);
    EXPECT_EQ(expected, steps);

    // The level's status records in the order they happened, the session's at shut-down, and
    // the play time; a second run adds its time to the total.
    std::vector<std::string> names;
    for (const auto& record : SplitRecords(ReadBytes(mUser / "metrics.txt")))
        names.push_back(record[0]);
    std::vector<std::string> expectedNames(26, "TutorialTextExit");
    for (const char* name : {"CustomerExit", "CustomerExit", "CustomerExit", "LevelCompleteStory", "SessionData"})
        expectedNames.push_back(name);
    EXPECT_EQ(expectedNames, names);
    ASSERT_TRUE(fs::exists(mUser / "time.dat"));
    const uint32_t firstTotal = ReadTotal(mUser / "time.dat");
    EXPECT_GT(firstTotal, 0u);
    {
        TFakeTime time(1000);
        TFeedRun feed(time);
        TAppSession run;
        TPlatform::LoadConfigFile("::assets/settings.xml");
        ASSERT_TRUE(run.Launched());
        ASSERT_TRUE(feed.FramesUntil(run, [] { return Find("mainmenu") && !Find("startloader"); })) << mDebug.Text();
        feed.Frames(run, 100);
        CloseInOrder(run, feed);
    }
    EXPECT_GT(ReadTotal(mUser / "time.dat"), firstTotal);
    EXPECT_EQ("SessionData", SplitRecords(ReadBytes(mUser / "metrics.txt")).back().front()) << "appended";
}

} // namespace
} // namespace VT51::Testing
