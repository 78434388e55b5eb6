// The stacker in the whole game, headless, on a copy of the game's asset folder and a fresh user
// folder, every touch aimed from the live level.
//  - Story level 23, the tutorial's level, opened through the scene utilities' load part 8 as
//    the shop hands over: the start panel offers no skip; the player moves the heroine under the
//    falling products: a stack grows with the order's count in her thought cloud, the first
//    order completes a set, the tutorial's run of equal products a second one with its bonus
//    time; she keeps the bad products off the stack and plays on until the time is up. The
//    continue panel's "restaurant" asks for the restaurant level (load part 9), and level 23's
//    record holds the level file's dish type and the sets made. (World 3's restaurant itself is
//    not built yet, so the run ends there.)
//  - Story level 25 with the heroine dodging every product: no set, the fail panel; "main menu"
//    leads to the main menu and level 25's record holds no dish of the day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "minigames/framework/tutorial.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/loop.h"
#include "minigames/stacker/tutorialsteps.h"
#include "ox/textgraphic.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "content_damage.h"
#include "level_run.h"
#include "minigame_data.h"
#include "screen_queries.h"
#include "st_run.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kDodgedLevel = 25;
constexpr const char* kStackerTutorialFile = "config/minigame_stacker/level302.xml";
using stacker_aim::eAim;

int StackerSets()
{
    const TVLStackerLevel* level = StackerLevel();
    return level ? level->GetCompletedSets() : -1;
}

class StackerRun : public TGameCopyTest
{
protected:
    fs::path Assets() const { return fs::path(mResources.Root()) / "assets"; }
};

TEST_F(StackerRun, TheTutorialLevelIsPlayedUnderTheFallingProductsAndItsSetsReachLevel23sRecord)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    run.OpenLoadPart(kStackerTutorialLevel, TUtils::kPartStacker);
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("stacker_panel_start") != nullptr; }, 600)) << mDebug.Text();
    EXPECT_EQ(nullptr, Find("skip")) << "the tutorial's level is played once before it may be skipped";
    run.App().SaveFrame("st_minigame_start_panel.png");
    ASSERT_TRUE(run.Tap("start"));
    run.Frames(45);
    run.App().SaveFrame("st_minigame_countdown.png");

    // A stack of two with the order's count in the cloud.
    ASSERT_TRUE(StackerPlayUntil(
        run, eAim::kCatchGood, [] { return StackerLevel() && StackerLevel()->GetPlate().size() >= 2; }, 900))
        << StackerPlayState() << "\n"
        << mDebug.Text();
    const TVLStackerLevel* level = StackerLevel();
    ASSERT_NE(nullptr, level->GetCloudText()->GetGraphic());
    EXPECT_EQ(std::to_string(level->GetProductsPerOrder() - level->GetPlate().size()),
              level->GetCloudText()->GetGraphic()->GetText().get_utf8());
    run.App().SaveFrame("st_minigame_stack.png");

    // The first order is a set; the tutorial's run of equal products the second, with bonus time.
    ASSERT_TRUE(StackerPlayUntil(
        run, eAim::kCatchGood, [] { return StackerSets() >= 1; }, 900))
        << StackerPlayState();
    run.App().SaveFrame("st_minigame_set.png");
    float timeBefore = StackerLevel()->GetTimeLeft(), timeAfter = 0.0f;
    ASSERT_TRUE(StackerPlayUntil(
        run, eAim::kCatchGood,
        [&] {
            if (StackerSets() < 2)
            {
                timeBefore = StackerLevel()->GetTimeLeft();
                return false;
            }
            timeAfter = StackerLevel()->GetTimeLeft();
            return true;
        },
        1200))
        << StackerPlayState();
    EXPECT_GT(TVLMgTutorial::GetInstance()->GetCurrentStep(), unsigned(kStCollectSameFood)) << "the run ended its step";
    EXPECT_GT(timeAfter, timeBefore) << "the run's bonus time is added at once";
    run.App().SaveFrame("st_minigame_run.png");

    // Then the player plays on until the time is up.
    ASSERT_EQ("stacker_panel_continue", StackerPlayUntilTheResultPanel(run, eAim::kCatchGood)) << mDebug.Text();
    const int sets = DataInt("stacker_mg_curr_subs");
    EXPECT_GE(sets, 2);
    EXPECT_TRUE(TVLMgTutorial::GetInstance()->IsOver());
    EXPECT_EQ(1, DataInt("stacker_mg_tutorial_passed"));
    run.App().SaveFrame("st_minigame_continue_panel.png");

    ASSERT_TRUE(run.Tap("restaurant"));
    ASSERT_TRUE(run.FramesUntil([] { return StackerWindow() == nullptr; }, 600)) << mDebug.Text();
    EXPECT_EQ(9, TUtils::GetInstance()->GetLoadPart()) << "on to the restaurant level";
    const TLevelData& record = TUserData::GetInstance()->Mode().mLevels[kStackerTutorialLevel];
    EXPECT_EQ(FileDishType(Assets() / kStackerTutorialFile), record.mDishDay1Type);
    EXPECT_EQ(sets, record.mDishDay1Count);
    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Missing string for label")) << mDebug.Text();
}

TEST_F(StackerRun, AHeroineWhoDodgesEveryProductFailsAndLeavesForTheMainMenuWithoutADish)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    run.OpenLoadPart(kDodgedLevel, TUtils::kPartStacker);
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("stacker_panel_start") != nullptr; }, 600)) << mDebug.Text();
    EXPECT_NE(nullptr, Find("skip")) << "any level but the tutorial's may be skipped";
    ASSERT_TRUE(run.Tap("start"));
    ASSERT_TRUE(StackerPlayUntil(
        run, eAim::kDodgeAll, [] { return StackerLevel() && StackerLevel()->GetFallingProducts().size() >= 3; }, 600))
        << StackerPlayState();
    run.App().SaveFrame("st_minigame_dodging.png");
    ASSERT_EQ("stacker_panel_fail", StackerPlayUntilTheResultPanel(run, eAim::kDodgeAll)) << mDebug.Text();
    EXPECT_EQ(0, DataInt("stacker_mg_curr_subs"));
    run.App().SaveFrame("st_minigame_fail_panel.png");
    ASSERT_TRUE(run.Tap("main_menu"));
    ASSERT_TRUE(run.FramesUntil(MainMenuReady, 600)) << mDebug.Text();
    EXPECT_EQ(nullptr, StackerWindow());
    EXPECT_EQ(0, TUserData::GetInstance()->Mode().mLevels[kDodgedLevel].mDishDay1Count);
    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
