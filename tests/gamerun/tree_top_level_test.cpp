// Level 41, the tree tops' first, in the whole game played by a feed file
// (tests/e2e/feeds/level41_tutorial.feed), headless, in fake time, on a copy of the game's asset
// folder. It is opened by the developer console's route (the current level, load part 2, the
// loader), shows its start panel, and the feed plays the kebab tutorial by taps: raw meat through
// the chopper, a piece of diced pork on a skewer and a second piece beside it on the stoves, both
// turned, the kebab to the first guest; then the diced pork and a last kebab to the guests who
// follow, their payments and tables, to the won panel. The tree tops' room, kitchen and dishes
// show in the feed's pictures; the score the status bar shows is the one the level record saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ox/platform.h"
#include "progress/userdata.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "restaurant/play/scoresys.h"
#include "restaurant/play/tutorialmanager.h"
#include "sdl/application.h"
#include "shell/scriptcall.h"
#include "support/app_session.h"
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "support/scratch_platform.h"
#include "toolkit/gamerandom.h"
#include "toolkit/resourcemanager.h"
#include "feed_run.h"
#include "level_run.h"
#include "score_replay.h"
#include "screen_queries.h"
#include "world_level.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

const std::string kTreeTopTutorialFeed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/level41_tutorial.feed";

// The tutorial's current step, by its name in the tutorial file.
std::string CurrentTutorialStep()
{
    const TLRTutorialManager* tutorial = TLRTutorialManager::m_this;
    return tutorial ? TTags<eTutorial>::getTag(tutorial->GetCurrentStep()).get_utf8() : "(no tutorial)";
}

class TreeTopLevelRun : public TWorldLevelTest
{
protected:
    void SetUp() override
    {
        TWorldLevelTest::SetUp();
        TLRScoreSys::SetEventLog(true);
        TGameRandom::Seed(41);
    }

    void TearDown() override { TLRScoreSys::SetEventLog(false); }
};

TEST_F(TreeTopLevelRun, TheConsoleRouteOpensLevel41AndTheFeedServesItsGuestsToTheWonPanel)
{
    TFakeTime time(1000);
    TFeedRun feed(time);
    TAppSession run;
    TPlatform::LoadConfigFile("::assets/settings.xml");
    ASSERT_TRUE(run.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(feed.FramesUntil(run, MainMenuReady)) << mDebug.Text();

    // The developers' console route to a level of a world the map does not offer.
    RunScriptCommand("SetCurrLevelNum(41); SetLoadPart(2); LuaLoader()");
    ASSERT_TRUE(feed.FramesUntil(
        run, [] { return GameWindow() && GameWindow()->GetLevel(); }, 600))
        << mDebug.Text();
    TUserData* progress = TUserData::GetInstance();
    EXPECT_EQ(5, progress->mWorld);
    TLRLevel* level = GameWindow()->GetLevel();
    EXPECT_EQ(4u, level->GetPlaces().size()) << "the pack's first tree tops level";

    ASSERT_EQ("", feed.Play(run, kTreeTopTutorialFeed)) << "at the tutorial step " << CurrentTutorialStep() << "\n"
                                                        << mDebug.Text();
    ASSERT_TRUE(Shows("lr_panelwin")) << "the won panel";

    // Three guests served, paid and cleared; the score recomputed from the score system's events
    // with the tree tops' prices is the one shown and saved, and it reaches the level's goal.
    const unsigned saved = progress->Mode().mLevels[41].mLevelScore;
    const TScoreReplay replay(fs::path(mResources.Root()) / "assets/config/tree_top/scores.xml", mDebug.Text());
    EXPECT_EQ("", replay.Mismatches());
    EXPECT_GE(replay.Events(), 9) << mDebug.Text();
    EXPECT_EQ(replay.Score(), saved);
    EXPECT_GE(saved, progress->GetLevelGoal());
    EXPECT_NE(std::string::npos, TextInAnyModal("lr_score").find(std::to_string(saved))) << TextInAnyModal("lr_score");

    run.Close();
    EXPECT_TRUE(feed.FramesUntil(
        run, [&run] { return run.Application().IsTerminated(); }, 120))
        << mDebug.Text();
    EXPECT_EQ(0, run.Application().GetExitStatus());
    ExpectNoErrorsAndNo("Warning");
    // The start panel's, the tutorial's and the won panel's texts are all the world's own.
    EXPECT_FALSE(mDebug.Contains("Missing string")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
