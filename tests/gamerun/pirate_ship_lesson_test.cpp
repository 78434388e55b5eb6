// The pirate ship's first level of the whole game played by a feed file
// (tests/e2e/feeds/level1_lesson.feed), in one process on a copy of the game's asset folder,
// headless, in fake time, with play metrics on: from the start panel through every frame of the
// general lesson (the first guest seated, served, paid and cleared; the pair served from the
// right and left stations) to the won panel when the shift ends. The score is recomputed from
// the score system's event lines with the pirate ship's prices and found in the status bar and
// the saved level record; the lesson's metrics records come in order, none skipped. The feed's
// pictures (the first hint with its arrow, the heroine carrying two dishes, the won panel) are
// saved in the test output folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ox/file.h"
#include "ox/platform.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/scoresys.h"
#include "progress/userdata.h"
#include "level_run.h"
#include "metrics_files.h"
#include "score_replay.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

const std::string kPirateShipLessonFeed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/level1_lesson.feed";

// The lesson's tutorial-text records in the order the frames end: steps 1 to 32, the step of
// taking a dish from a station (26) once for each station; the pair sits by its colour, so the
// plain seating hint (16) is passed over for the colour-streak one (17).
std::vector<int> LessonSteps()
{
    std::vector<int> steps;
    for (int step = 1; step <= 32; ++step)
    {
        if (step != 16)
            steps.push_back(step);
        if (step == 26)
            steps.push_back(step);
    }
    return steps;
}

class PirateShipLessonRun : public TGameCopyTest
{
protected:
    void SetUp() override
    {
        TGameCopyTest::SetUp();
        // Play metrics on, so the lesson's records are written.
        const fs::path settingsFile = fs::path(mResources.Root()) / "assets/settings.xml";
        std::string settings = ReadBytes(settingsFile);
        const size_t off = settings.find("<prevora>0</prevora>");
        ASSERT_NE(off, std::string::npos) << settings;
        settings.replace(off, std::strlen("<prevora>0</prevora>"), "<prevora>1</prevora>");
        std::ofstream(settingsFile, std::ios::binary) << settings;
        TPSScoreSys::SetEventLog(true);
    }
    void TearDown() override { TPSScoreSys::SetEventLog(false); }

    TLevelRun mRun;
};

TEST_F(PirateShipLessonRun, TheFeedPlaysTheGeneralLessonAndTheShiftToTheWonPanel)
{
    TPlatform::LoadConfigFile("::assets/settings.xml");
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    mRun.OpenLevel(1);
    ASSERT_EQ("", mRun.PlayFeed(kPirateShipLessonFeed)) << mDebug.Text();
    ASSERT_TRUE(Shows("ps_panelwin")) << "the won panel";
    const std::string scoreText = TextInAnyModal("ps_score");
    const unsigned saved = TUserData::GetInstance()->Mode().mLevels[1].mLevelScore;
    const fs::path user = TFile::mUserDir.get_utf8();
    EXPECT_EQ(0, mRun.Close());
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();

    // The score, recomputed from the events with the pirate ship's prices, shows and is saved.
    const TScoreReplay replay(fs::path(mResources.Root()) / "assets/config/pirate_ship/scores.xml", mDebug.Text());
    EXPECT_EQ("", replay.Mismatches());
    EXPECT_GE(replay.Events(), 9) << "three guests served, paid and cleared\n" << mDebug.Text();
    EXPECT_TRUE(mDebug.Contains("Score event color color 2 count 1")) << "the pair seated by its colour";
    EXPECT_GT(replay.Score(), 0u);
    EXPECT_EQ(replay.Score(), saved);
    EXPECT_NE(std::string::npos, scoreText.find(std::to_string(replay.Score()))) << scoreText;

    // Every frame of the lesson that ends with a record left it, in order, none skipped.
    std::vector<int> steps;
    for (const std::string& record : Records(ReadBytes(user / "metrics.txt")))
    {
        const std::vector<std::string> fields = Fields(record);
        if (fields.size() > 6 && fields[0] == "TutorialTextExit")
        {
            steps.push_back(std::stoi(fields[fields.size() - 4]));
            EXPECT_EQ("0", fields[fields.size() - 3]) << "not skipped";
        }
    }
    EXPECT_EQ(LessonSteps(), steps);
}

} // namespace
} // namespace VT51::Testing
