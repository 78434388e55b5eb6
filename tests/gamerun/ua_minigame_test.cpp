// Up in the air in the whole game, headless, on a copy of the game's asset folder and a fresh user
// folder, every tap aimed from the live level.
//  - Story level 12, the tutorial's level, opened through the scene utilities' load part 7 as the
//    shop hands over: the start panel offers no skip; the tutorial's hint points its arrow at
//    objects 7 and 4 of the level file in turn and the player taps each; more sets follow until
//    the time is up; the continue panel's "restaurant" goes on to the restaurant level (load part
//    9), whose dish-of-the-day counter holds the sets made. A new run of the program finds the
//    level file's dish type and the sets in level 12's record.
//  - Story level 13 left untouched: the fail panel, no set, and level 13's record holds no dish of
//    the day.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "minigames/framework/tutorial.h"
#include "minigames/framework/tutorialpanel.h"
#include "minigames/up_in_the_air/level.h"
#include "minigames/up_in_the_air/loop.h"
#include "minigames/up_in_the_air/object.h"
#include "minigames/up_in_the_air/panelstatus.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "shell/utils.h"
#include "support/debug_capture.h"
#include "content_damage.h"
#include "level_run.h"
#include "minigame_data.h"
#include "screen_queries.h"
#include "ua_run.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kUpInTheAirUntouchedLevel = 13;
constexpr const char* kUpInTheAirTutorialFile = "config/minigame_up_in_the_air/level201.xml";
// The objects the tutorial's two pointing steps point at, in order.
const std::vector<size_t> kTutorialObjects = {7, 4};

size_t IndexOf(const TVLUaLevel& level, const TVLUaObject* object)
{
    const auto& objects = level.GetObjects();
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] == object)
            return i;
    return objects.size();
}

// The tutorial's hint is up with its arrow.
bool HintShowsItsArrow()
{
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    const TVLMgTutorialPanel* panel = tutorial ? tutorial->GetPanel() : nullptr;
    return panel && panel->IsShown() && panel->GetArrow() && panel->GetArrow()->IsVisible() && !tutorial->IsOver();
}

class UpInTheAirRun : public TGameCopyTest
{
protected:
    fs::path Assets() const { return fs::path(mResources.Root()) / "assets"; }
};

TEST_F(UpInTheAirRun, TheTutorialLevelIsPlayedByTheHintsAndItsSetsReachTheRestaurantsDishOfTheDay)
{
    int sets = 0;
    {
        TLevelRun run;
        ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
        run.OpenLoadPart(kUpInTheAirTutorialLevel, TUtils::kPartUpInTheAir);
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("ua_panel_start") != nullptr; }, 600)) << mDebug.Text();
        EXPECT_EQ(nullptr, Find("skip")) << "the tutorial's level is played once before it may be skipped";
        run.App().SaveFrame("ua_minigame_start_panel.png");
        ASSERT_TRUE(run.Tap("start"));

        // The tutorial's pointing steps: each hint shows with its arrow, and the tap on the
        // pointed product ends the step.
        TVLUaLevel* level = UaLevel();
        ASSERT_NE(nullptr, level);
        std::vector<size_t> pointed;
        while (pointed.size() < kTutorialObjects.size())
        {
            SCOPED_TRACE(testing::Message() << "tutorial step " << pointed.size());
            TVLUaObject* target = nullptr;
            ASSERT_TRUE(run.FramesUntil(
                [&] {
                    target = ProductToTap();
                    return target && level->GetTutorialTarget() == target && HintShowsItsArrow();
                },
                1200))
                << UaPlayState() << mDebug.Text();
            if (pointed.empty())
                run.App().SaveFrame("ua_minigame_hint.png");
            pointed.push_back(IndexOf(*level, target));
            TapProduct(run, *target);
        }
        EXPECT_EQ(kTutorialObjects, pointed);
        run.Frames(10);
        run.App().SaveFrame("ua_minigame_play.png");

        // Then the player makes more sets and lets the time run out; every set reaches the counter.
        ASSERT_EQ("ua_panel_continue", PlayUpInTheAirUntilTheResultPanel(run, kSetsToMake)) << mDebug.Text();
        sets = DataInt("ua_mg_curr_subs");
        EXPECT_EQ(kSetsToMake, sets) << "more sets after the tutorial's";
        EXPECT_TRUE(TVLMgTutorial::GetInstance()->IsOver());
        EXPECT_EQ(1, DataInt("ua_mg_tutorial_passed"));
        ASSERT_NE(nullptr, UaWindow());
        EXPECT_EQ(sets, UaWindow()->GetStatusPanel()->GetScore()->GetShownValue()) << "the counter shows every set";
        run.App().SaveFrame("ua_minigame_continue_panel.png");

        ASSERT_TRUE(run.Tap("restaurant"));
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("lr_panelstart") != nullptr; }, 600)) << mDebug.Text();
        EXPECT_EQ(nullptr, UaWindow());
        EXPECT_EQ(kUpInTheAirTutorialLevel, TUserData::GetInstance()->GetCurrLevelNum());
        ASSERT_TRUE(GameWindow() && GameWindow()->GetLevel()) << mDebug.Text();
        const TLRDishOfTheDay* counter = GameWindow()->GetLevel()->GetDishOfTheDay();
        ASSERT_NE(nullptr, counter);
        EXPECT_EQ(unsigned(sets), counter->mStock) << "the restaurant's counter holds the sets";
        run.App().SaveFrame("ua_minigame_restaurant.png");
        EXPECT_EQ(0, run.Close()) << mDebug.Text();
    }

    // A new run of the program reads the record back from the saved progress.
    TLevelRun again;
    ASSERT_TRUE(again.Launched());
    ASSERT_TRUE(again.FramesUntil([] { return Find("mainmenu") && !Find("startloader"); })) << mDebug.Text();
    const TLevelData& record = TUserData::GetInstance()->Mode().mLevels[kUpInTheAirTutorialLevel];
    EXPECT_EQ(FileDishType(Assets() / kUpInTheAirTutorialFile), record.mDishDay1Type);
    EXPECT_EQ(sets, record.mDishDay1Count);
    EXPECT_EQ(0, again.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Missing string for label")) << mDebug.Text();
}

TEST_F(UpInTheAirRun, AnUntouchedGameFailsWithoutADishOfTheDay)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    run.OpenLoadPart(kUpInTheAirUntouchedLevel, TUtils::kPartUpInTheAir);
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("ua_panel_start") != nullptr; }, 600)) << mDebug.Text();
    EXPECT_NE(nullptr, Find("skip")) << "any level but the tutorial's may be skipped";
    ASSERT_TRUE(run.Tap("start"));
    ASSERT_TRUE(run.WaitUntil([] { return ShownPanel("ua_panel_fail") != nullptr; }, 1500)) << UaPlayState();
    EXPECT_EQ(0, DataInt("ua_mg_curr_subs"));
    run.App().SaveFrame("ua_minigame_fail_panel.png");
    ASSERT_TRUE(run.Tap("main_menu"));
    ASSERT_TRUE(run.FramesUntil(MainMenuReady, 600)) << mDebug.Text();
    EXPECT_EQ(nullptr, UaWindow());
    EXPECT_EQ(0, TUserData::GetInstance()->Mode().mLevels[kUpInTheAirUntouchedLevel].mDishDay1Count);
    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Missing string for label")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
