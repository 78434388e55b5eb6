// Hidden objects in the whole game, headless, on a copy of the game's asset folder and a fresh
// user folder, every tap aimed from the live level.
//  - Story level 16 (the log ride's sixth, level205.xml), opened through the scene utilities' load
//    part 5 as the shop hands over: the start panel, then taps on objects of the shown orders; the
//    third find makes a dish, which flies to the set counter while the combo's heart flies to the
//    time bar; once everything is found the bonus dish flashes in and flies too; the continue
//    panel's "restaurant" opens level 16, whose dish-of-the-day counter holds the sets. A new run
//    of the program finds the level file's dish type and the sets in level 16's record.
//  - Story level 6, the tutorial's: a click on the hint's button, where a wanted object lies under
//    it, turns the hint; the scene below never gets the press.
//  - Story level 20 left untouched: the time runs out, the fail panel, no sets; its "restaurant"
//    leads on to level 20 with no dish of the day.
// Screenshots of each step are saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "minigames/framework/fxbonus.h"
#include "minigames/framework/tutorial.h"
#include "minigames/framework/tutorialpanel.h"
#include "minigames/hog/fxbonusdish.h"
#include "minigames/hog/fxflyimage.h"
#include "minigames/hog/level.h"
#include "minigames/hog/loop.h"
#include "minigames/hog/object.h"
#include "ox/button.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "shell/utils.h"
#include "support/debug_capture.h"
#include "toolkit/storage.h"
#include "content_damage.h"
#include "hog_run.h"
#include "level_run.h"
#include "minigame_data.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kPlayedLevel = 16;
constexpr unsigned kHiddenObjectsUntouchedLevel = 20;
constexpr unsigned kTutorialLevel = 6;
constexpr const char* kPlayedLevelFile = "config/minigame_hog/level205.xml";

int FileValue(const fs::path& file, const char* attribute)
{
    const std::regex value(std::string(attribute) + R"(=\"(\d+)\")");
    const std::string text = ReadText(file);
    std::smatch found;
    return std::regex_search(text, found, value) ? std::atoi(found[1].str().c_str()) : -1;
}

class HiddenObjectsRun : public TGameCopyTest
{
protected:
    fs::path Assets() const { return fs::path(mResources.Root()) / "assets"; }
};

TEST_F(HiddenObjectsRun, Level16IsPlayedToTheBonusDishAndItsSetsReachTheLevelsDishOfTheDay)
{
    int sets = 0;
    {
        TLevelRun run;
        ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
        run.OpenLoadPart(kPlayedLevel, TUtils::kPartHog);
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("hog_panel_start") != nullptr; }, 600)) << mDebug.Text();
        EXPECT_NE(nullptr, Find("skip")) << "not the tutorial's level";
        EXPECT_TRUE(TUtils::GetInstance()->HogActive());
        run.App().SaveFrame("hog_minigame_start_panel.png");
        ASSERT_TRUE(run.Tap("start"));
        ASSERT_TRUE(run.WaitUntil([] { return ObjectToTap() != nullptr; }, 300)) << HogPlayState();
        const TVLHogLevel* level = HogLevel();
        ASSERT_NE(nullptr, level);
        const int objects = int(level->GetWantedObjects().size());
        const int pointsForSub = level->GetPointsForSub();
        EXPECT_EQ(FileValue(Assets() / kPlayedLevelFile, "need_object_type_game"),
                  TUserData::GetInstance()->mLevelData.mDishDay1Type)
            << "the dish type is stored as the level loads";

        // The first dish: its objects found in quick succession, it flies to the set counter while
        // the combo's heart flies to the time bar.
        for (int found = 0; found < pointsForSub; ++found)
        {
            ASSERT_TRUE(run.WaitUntil([] { return ObjectToTap() != nullptr; }, 300)) << HogPlayState();
            ASSERT_TRUE(TapObject(run, *ObjectToTap())) << HogPlayState();
            run.Frames(1);
        }
        run.App().SaveFrame("hog_minigame_finds.png");
        ASSERT_TRUE(run.FramesUntil(
            [] { return !TStorage<TVLHogFxFlyImage>::mHolder.empty() && !TStorage<TVLMgFxBonus>::mHolder.empty(); },
            600))
            << HogPlayState();
        run.App().SaveFrame("hog_minigame_dish_and_heart.png");

        // Everything else, until the bonus dish flashes in.
        ASSERT_TRUE(run.WaitUntil(
            [&] {
                if (!TStorage<TVLHogFxBonusDish>::mHolder.empty())
                    return true;
                if (const TVLHogObject* object = ObjectToTap())
                    TapObject(run, *object);
                return false;
            },
            1200))
            << HogPlayState();
        EXPECT_TRUE(HogLevel()->GetWantedObjects().empty());
        run.App().SaveFrame("hog_minigame_everything_found.png");
        ASSERT_TRUE(run.FramesUntil([] { return !TStorage<TVLHogFxFlyImage>::mHolder.empty(); }, 600))
            << "the bonus dish flies after its flash: " << HogPlayState();
        run.App().SaveFrame("hog_minigame_bonus_dish.png");

        ASSERT_EQ("hog_panel_continue", PlayHogUntilTheResultPanel(run, 0)) << mDebug.Text();
        sets = DataInt("hog_mg_curr_subs");
        EXPECT_EQ(objects / pointsForSub + 1, sets) << "every full dish and the bonus dish";
        run.App().SaveFrame("hog_minigame_continue_panel.png");

        ASSERT_TRUE(run.Tap("restaurant"));
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("lr_panelstart") != nullptr; }, 900)) << mDebug.Text();
        EXPECT_EQ(nullptr, HogWindow());
        EXPECT_FALSE(TUtils::GetInstance()->HogActive());
        EXPECT_EQ(kPlayedLevel, TUserData::GetInstance()->GetCurrLevelNum());
        // The restaurant level shows the sets on its dish-of-the-day counter.
        ASSERT_TRUE(GameWindow() && GameWindow()->GetLevel());
        const TLRDishOfTheDay* counter = GameWindow()->GetLevel()->GetDishOfTheDay();
        ASSERT_NE(nullptr, counter);
        EXPECT_EQ(unsigned(sets), counter->mStock);
        EXPECT_NE(std::string::npos,
                  std::string(counter->GetCountText()->GetGraphic()->GetText().get_utf8()).find(std::to_string(sets)));
        run.Frames(2);
        run.App().SaveFrame("hog_minigame_level16.png");
        EXPECT_EQ(0, run.Close()) << mDebug.Text();
    }

    // A new run of the program reads the record back from the saved progress.
    TLevelRun again;
    ASSERT_TRUE(again.Launched());
    ASSERT_TRUE(again.FramesUntil([] { return Find("mainmenu") && !Find("startloader"); })) << mDebug.Text();
    const TLevelData& record = TUserData::GetInstance()->Mode().mLevels[kPlayedLevel];
    EXPECT_EQ(FileValue(Assets() / kPlayedLevelFile, "need_object_type_game"), record.mDishDay1Type);
    EXPECT_EQ(sets, record.mDishDay1Count);
    EXPECT_EQ(0, again.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Missing string for label")) << mDebug.Text();
}

// The tutorial's first hints put their button over a wanted object: the player's click (the
// window system's press and release, through the platform's touches) goes to the button alone.
TEST_F(HiddenObjectsRun, AClickOnTheTutorialHintsButtonLeavesTheSceneBelowUntouched)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    run.OpenLoadPart(kTutorialLevel, TUtils::kPartHog);
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("hog_panel_start") != nullptr; }, 600)) << mDebug.Text();
    ASSERT_TRUE(HogWindow() && HogWindow()->IsTutorialOn());
    ASSERT_TRUE(run.Tap("start"));

    // A hint with its button over a wanted object that could be picked there.
    TPoint onBoth;
    const auto buttonOverAnObject = [&onBoth] {
        TWindow* window = Find("hog_panel_tutorial");
        auto* panel = window ? window->GetCast<TVLMgTutorialPanel>() : nullptr;
        const TVLHogLevel* level = HogLevel();
        if (!panel || !level || !panel->IsShown() || !panel->GetSkipButton() || !panel->GetSkipButton()->IsVisible())
            return false;
        TRect button;
        panel->GetSkipButton()->GetWindowRect(&button);
        for (const auto& [layer, object] : level->GetWantedObjects())
        {
            const TPoint at(int(object->GetPosition().x), int(object->GetPosition().y));
            if (object->IsEnabled() && object->HitTest(at) && at.x >= button.left && at.x < button.right &&
                at.y >= button.top && at.y < button.bottom)
            {
                onBoth = at;
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(run.WaitUntil(buttonOverAnObject, 600)) << HogPlayState();
    run.Frames(2);
    const size_t wanted = HogLevel()->GetWantedObjects().size();
    const TVLMgTutorial& tutorial = *TVLMgTutorial::GetInstance();
    const unsigned step = tutorial.GetCurrentStep();
    const int sceneClicks = tutorial.GetSteps()[step].clicks;

    run.App().Click(onBoth.x, onBoth.y);
    run.Frames(2);
    EXPECT_NE(step, tutorial.GetCurrentStep()) << "the button turns the hint";
    // The scene counts every press it gets into the step's clicks, whether or not it finds.
    EXPECT_EQ(sceneClicks, tutorial.GetSteps()[step].clicks) << "the press reached the scene below";
    EXPECT_EQ(wanted, HogLevel()->GetWantedObjects().size()) << "the object under the button was found";
    EXPECT_EQ(0, run.Close()) << mDebug.Text();
}

// A player reaching for a hint's button just as its timer closes the hint: the click lands in the
// next step, which takes a tap on one object only. That object must not lie where the button was.
TEST_F(HiddenObjectsRun, AClickWhereATimedHintsButtonStoodFindsNothingOnceTheHintHasGone)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    run.OpenLoadPart(kTutorialLevel, TUtils::kPartHog);
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("hog_panel_start") != nullptr; }, 600)) << mDebug.Text();
    ASSERT_TRUE(run.Tap("start"));
    const TVLMgTutorial& tutorial = *TVLMgTutorial::GetInstance();
    const auto panel = [] {
        TWindow* window = Find("hog_panel_tutorial");
        return window ? window->GetCast<TVLMgTutorialPanel>() : nullptr;
    };

    // The first object is found where the first arrow points: the lowest object still hidden.
    ASSERT_TRUE(run.WaitUntil([&] { return tutorial.ShowsStep("collect_item_1"); }, 1200)) << HogPlayState();
    ASSERT_FALSE(HogLevel()->GetWantedObjects().empty());
    const TVec2 first = HogLevel()->GetWantedObjects().begin()->second->GetPosition();
    run.App().Click(int(first.x), int(first.y));

    // The hint about the progress picture shows its button, and then its timer closes it.
    TRect button;
    ASSERT_TRUE(run.WaitUntil(
        [&] {
            auto* hint = panel();
            if (!tutorial.ShowsStep("collect_progress") || !hint || !hint->GetSkipButton() ||
                !hint->GetSkipButton()->IsVisible())
                return false;
            hint->GetSkipButton()->GetWindowRect(&button);
            return true;
        },
        1200))
        << HogPlayState();
    run.App().SaveFrame("hog_progress_hint.png");
    ASSERT_TRUE(run.WaitUntil([&] { return tutorial.ShowsStep("collect_item_2"); }, 1200)) << HogPlayState();

    // The click meant for the button, anywhere on it.
    const size_t wanted = HogLevel()->GetWantedObjects().size();
    const int inset = 4;
    for (const TPoint at :
         {TPoint((button.left + button.right) / 2, (button.top + button.bottom) / 2),
          TPoint(button.left + inset, button.top + inset), TPoint(button.right - inset, button.top + inset),
          TPoint(button.left + inset, button.bottom - inset), TPoint(button.right - inset, button.bottom - inset)})
    {
        run.App().Click(at.x, at.y);
        run.Frames(2);
        ASSERT_EQ(wanted, HogLevel()->GetWantedObjects().size()) << "an object was found at " << at.x << "," << at.y;
    }
    EXPECT_EQ(0, run.Close()) << mDebug.Text();
}

TEST_F(HiddenObjectsRun, AnUntouchedGameFailsAndLeavesNoDishOfTheDay)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    run.OpenLoadPart(kHiddenObjectsUntouchedLevel, TUtils::kPartHog);
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("hog_panel_start") != nullptr; }, 600)) << mDebug.Text();
    ASSERT_TRUE(run.Tap("start"));
    ASSERT_TRUE(run.WaitUntil([] { return ShownPanel("hog_panel_fail") != nullptr; }, 2000)) << HogPlayState();
    EXPECT_EQ(0, DataInt("hog_mg_curr_subs"));
    run.App().SaveFrame("hog_minigame_fail_panel.png");
    ASSERT_TRUE(run.Tap("restaurant"));
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("lr_panelstart") != nullptr; }, 900)) << mDebug.Text();
    EXPECT_EQ(0, TUserData::GetInstance()->Mode().mLevels[kHiddenObjectsUntouchedLevel].mDishDay1Count);
    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
