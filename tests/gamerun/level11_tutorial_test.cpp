// Level 11 of the whole game played by a feed file (tests/e2e/feeds/level11_tutorial.feed), in
// one process on a copy of the game's asset folder, headless, in fake time, with play metrics
// on: from the start panel the first party is dragged to its table, its soup ordered from the
// granny, seasoned and served with bread; the second party is seated and its sandwich cutlet
// made and put on the stove, until the stove asks for the cutlet to be turned. The score is recomputed from the score system's event lines with the pack's
// prices and found in the status bar; the steps' metrics records come in order; the run shuts
// down in order. The feed's pictures are saved in the test output folder.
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
#include "progress/userdata.h"
#include "restaurant/play/scoresys.h"
#include "sdl/application.h"
#include "shell/scriptcall.h"
#include "support/app_session.h"
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "support/scratch_platform.h"
#include "toolkit/gamerandom.h"
#include "toolkit/resourcemanager.h"
#include "feed_run.h"
#include "score_replay.h"
#include "screen_queries.h"
#include "tutorial_level.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

const std::string kFeed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/level11_tutorial.feed";

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The log's records, in order, each split at its commas (no field of these holds one).
std::vector<std::vector<std::string>> Records(const std::string& log)
{
    std::vector<std::vector<std::string>> records;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        std::vector<std::string> fields;
        std::istringstream parts(line.substr(0, line.find('\r')));
        for (std::string field; std::getline(parts, field, ',');) fields.push_back(field);
        records.push_back(fields);
    }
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
        WriteTutorialLevel(assets);
        TLRScoreSys::SetEventLog(true);
        cRandom::Seed(11);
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
        EXPECT_TRUE(feed.FramesUntil(run, [&run] { return run.Application().IsTerminated(); }, 120)) << mDebug.Text();
        EXPECT_EQ(0, run.Application().GetExitStatus());
        EXPECT_TRUE(mDebug.Contains("Game ends.")) << mDebug.Text();
        EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
        EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    }

    TScratchResources mResources;
    TDebugCapture mDebug;
    fs::path mUser;
};

TEST_F(Level11Run, TheFeedPlaysTheSoupAndTheSandwichTutorialUpToTheTurn)
{
    std::string scoreText;
    {
        TFakeTime time(1000);
        TFeedRun feed(time);
        TAppSession run;
        OpenLevel11(run, feed);
        ASSERT_EQ("", feed.Play(run, kFeed)) << mDebug.Text();
        EXPECT_TRUE(Shows("lr_paneltutorial"));
        feed.Frames(run, 60); // the status bar's score catches up
        scoreText = TextOf("lr_score");
        CloseInOrder(run, feed);
    }

    // The score, recomputed from the events with the pack's prices, shows in the status bar.
    const TScoreReplay replay(fs::path(mResources.Root()) / "assets/config/log_ride/scores.xml", mDebug.Text());
    EXPECT_EQ("", replay.Mismatches());
    EXPECT_GT(replay.Events(), 0) << "seated at their colour, the soup delivered";
    EXPECT_NE(std::string::npos, scoreText.find(std::to_string(replay.Score()))) << scoreText;

    // Every step played so far left its record, in order, none skipped.
    std::vector<int> steps;
    for (const auto& record : Records(ReadBytes(mUser / "metrics.txt")))
        if (record.size() > 6 && record[0] == "TutorialTextExit")
        {
            steps.push_back(std::stoi(record[record.size() - 4]));
            EXPECT_EQ("0", record[record.size() - 3]) << "not skipped";
        }
    std::vector<int> expected(19); // the soup's steps and the sandwich's up to the turn
    for (int i = 0; i < 19; ++i) expected[size_t(i)] = i;
    EXPECT_EQ(expected, steps);
    EXPECT_TRUE(fs::exists(mUser / "time.dat"));
}

} // namespace
} // namespace VT51::Testing
