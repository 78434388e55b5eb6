// Flip the plate in the whole game, headless, on a copy of the game's asset folder and a fresh
// user folder, every tap aimed from the live level.
//  - Story level 4, the tutorial's level, opened through the scene utilities' load part 6 as the
//    shop hands over: the start panel offers no skip; the tutorial's hint points its arrow at
//    plates 9, 2 and 15 of the level file in turn, and the player taps each as it shows its dish;
//    more sets follow until the time is up; the continue panel's "restaurant" goes on to the
//    restaurant level (load part 9). Nothing is committed to the preferences store while the game
//    plays. A new run of the program finds the level file's dish type and the sets made in level
//    4's record.
//  - Story level 5 left untouched: the fail panel; "play again" plays it anew from its start
//    panel, and "main menu" leads to the main menu; level 5's record holds no dish of the day.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "minigames/flip_the_plate/level.h"
#include "minigames/flip_the_plate/loop.h"
#include "minigames/flip_the_plate/plate.h"
#include "minigames/framework/tutorial.h"
#include "minigames/framework/tutorialpanel.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "support/debug_capture.h"
#include "content_damage.h"
#include "fp_run.h"
#include "level_run.h"
#include "minigame_data.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kFlipThePlateUntouchedLevel = 5;
constexpr const char* kFlipThePlateTutorialFile = "config/minigame_flip_the_plate/level103.xml";
// The plates the tutorial's first three steps point at, in order.
const std::vector<size_t> kTutorialPlates = {9, 2, 15};

// The preferences store's file, wherever the scratch folder keeps the user's data.
fs::path PrefsFile(const std::string& root)
{
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().filename() == "prefsdb.dat")
            return entry.path();
    return {};
}

size_t IndexOf(const TVLFpLevel& level, const TVLFpObject* plate)
{
    const auto& plates = level.GetPlates();
    for (size_t i = 0; i < plates.size(); ++i)
        if (plates[i] == plate)
            return i;
    return plates.size();
}

// The tutorial's hint is up with its arrow, whose tip lies next to the plate.
bool HintPointsAt(const TVLFpObject& plate)
{
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    const TVLMgTutorialPanel* panel = tutorial ? tutorial->GetPanel() : nullptr;
    if (!panel || !panel->IsShown() || !panel->GetArrow() || !panel->GetArrow()->IsVisible() || tutorial->IsOver())
        return false;
    const TPoint tip = tutorial->GetSteps()[tutorial->GetCurrentStep()].arrowPosition;
    const TVec2 at = plate.GetPosition();
    return std::abs(float(tip.x) - at.x) < 90 && std::abs(float(tip.y) - at.y) < 90;
}

class FlipThePlateRun : public TGameCopyTest
{
protected:
    fs::path Assets() const { return fs::path(mResources.Root()) / "assets"; }
};

TEST_F(FlipThePlateRun, TheTutorialLevelIsPlayedByTheHintsAndItsSetsReachLevel4sRecord)
{
    int sets = 0;
    {
        TLevelRun run;
        ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
        run.OpenLoadPart(kFlipThePlateTutorialLevel, TUtils::kPartFlipThePlate);
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("fp_panel_start") != nullptr; }, 600)) << mDebug.Text();
        EXPECT_EQ(nullptr, Find("skip")) << "the tutorial's level is played once before it may be skipped";
        run.App().SaveFrame("fp_minigame_start_panel.png");
        ASSERT_TRUE(run.Tap("start"));
        // The count-down's first number, once the panel has flown out.
        run.Frames(45);
        run.App().SaveFrame("fp_minigame_countdown.png");
        const fs::path prefs = PrefsFile(mResources.Root());
        const std::string prefsAtStart = ReadText(prefs);

        // The tutorial's three pointing steps: each hint shows with its arrow at the plate that
        // shows the dish, and the tap on it ends the step.
        TVLFpLevel* level = FpLevel();
        ASSERT_NE(nullptr, level);
        std::vector<size_t> pointed;
        while (pointed.size() < kTutorialPlates.size())
        {
            SCOPED_TRACE(testing::Message() << "tutorial step " << pointed.size());
            TVLFpObject* target = nullptr;
            ASSERT_TRUE(run.FramesUntil(
                [&] {
                    target = PlateToTap();
                    return target && level->GetTutorialTarget() == target && HintPointsAt(*target);
                },
                1200))
                << mDebug.Text();
            if (pointed.empty())
                run.App().SaveFrame("fp_minigame_hint.png");
            pointed.push_back(IndexOf(*level, target));
            TapPlate(run, *target);
        }
        EXPECT_EQ(kTutorialPlates, pointed);

        // Then the player makes more sets and lets the time run out; every set reaches the counter.
        ASSERT_EQ("fp_panel_continue", PlayUntilTheResultPanel(run, kSetsToMake)) << mDebug.Text();
        sets = DataInt("fp_mg_curr_subs");
        EXPECT_EQ(kSetsToMake, sets) << "more sets after the tutorial's";
        EXPECT_TRUE(TVLMgTutorial::GetInstance()->IsOver());
        EXPECT_EQ(1, DataInt("fp_mg_tutorial_passed"));
        EXPECT_EQ(prefsAtStart, ReadText(prefs)) << "the preferences store was committed during play";
        run.App().SaveFrame("fp_minigame_continue_panel.png");

        ASSERT_TRUE(run.Tap("restaurant"));
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("ps_panelstart") != nullptr; }, 600)) << mDebug.Text();
        EXPECT_EQ(nullptr, FpWindow());
        EXPECT_EQ(kFlipThePlateTutorialLevel, TUserData::GetInstance()->GetCurrLevelNum());
        EXPECT_EQ(0, run.Close()) << mDebug.Text();
    }

    // A new run of the program reads the record back from the saved progress.
    TLevelRun again;
    ASSERT_TRUE(again.Launched());
    ASSERT_TRUE(again.FramesUntil([] { return Find("mainmenu") && !Find("startloader"); })) << mDebug.Text();
    const TLevelData& record = TUserData::GetInstance()->Mode().mLevels[kFlipThePlateTutorialLevel];
    EXPECT_EQ(FileDishType(Assets() / kFlipThePlateTutorialFile), record.mDishDay1Type);
    EXPECT_EQ(sets, record.mDishDay1Count);
    EXPECT_EQ(0, again.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Missing string for label")) << mDebug.Text();
}

TEST_F(FlipThePlateRun, AnUntouchedGameFailsPlaysAgainAndLeavesForTheMainMenuWithoutADish)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    run.OpenLoadPart(kFlipThePlateUntouchedLevel, TUtils::kPartFlipThePlate);
    for (const char* leave : {"play_again", "main_menu"})
    {
        SCOPED_TRACE(leave);
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("fp_panel_start") != nullptr; }, 600)) << mDebug.Text();
        EXPECT_NE(nullptr, Find("skip")) << "any level but the tutorial's may be skipped";
        ASSERT_TRUE(run.Tap("start"));
        ASSERT_TRUE(run.WaitUntil([] { return ShownPanel("fp_panel_fail") != nullptr; }, 1500)) << mDebug.Text();
        EXPECT_EQ(0, DataInt("fp_mg_curr_subs"));
        if (std::string(leave) == "play_again")
            run.App().SaveFrame("fp_minigame_fail_panel.png");
        ASSERT_TRUE(run.Tap(leave));
    }
    ASSERT_TRUE(run.FramesUntil(MainMenuReady, 600)) << mDebug.Text();
    EXPECT_EQ(nullptr, FpWindow());
    EXPECT_EQ(0, TUserData::GetInstance()->Mode().mLevels[kFlipThePlateUntouchedLevel].mDishDay1Count);
    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
