// The flip-the-plate status panel: what it hands the level (flight target from the start
// position, timer place), its slides on the status timer, the counter taking the set count only
// while no plate is in flight, the picture of the asked-for type in the current world's folder,
// and the tutorial step "collect_complete" resumed when the counter first flies into place.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "levelui/panelsupport.h"
#include "minigames/flip_the_plate/panelstatus.h"
#include "minigames/flip_the_plate/tutorialsteps.h"
#include "minigames/framework/tutorial.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "support/minigame_fixture.h"
#include "support/window_ground.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace minigame_test {
namespace {

// Hidden at x 900, shown at x 600, 1000 pixels a second; the counter flies 200 pixels.
const std::string kFpStatusLayout = R"(FpPanelStatus{ name = "status", x = 0, y = 0, w = 1024, h = 768,
      start_pos_x = 900, start_pos_y = 10, end_pos_x = 600, end_pos_y = 20, move_speed = 1000,
      pic_reward_pos_x = 30.8, pic_reward_pos_y = 40.2, timer_pos_x = 212.9, timer_pos_y = 690.5,
      subs_start_x = 100, subs_start_y = 100, subs_end_x = 100, subs_end_y = 300,
      subs_back_texture = "minigame_flip_the_plate/{world}/plate_empty", subs_back_layer = 120,
      subs_text_font = "fonts/vagrounded.mvec", subs_text_size = 40, subs_text_layer = 121,
    })";

// Six steps that wait to be resumed.
constexpr const char* kFpTutorialFile = "config/minigame_flip_the_plate/status_test_tutorial.xml";
// The order of the names matters to the last test, which skips steps until the current one is no
// longer below the wanted enumerator. With collect_complete fourth and collect_timer fifth, it
// stops at either without reaching the end of the list.
constexpr const char* kFpTutorial = R"(<tutorial string_table_prefix="mg_fp_tut_">
  <step name="collect_plate_1"/><step name="collect_plate_2"/><step name="collect_plate_3"/>
  <step name="collect_complete"/><step name="collect_timer"/><step name="final_try_more"/>
</tutorial>)";

class FpPanelStatusTest : public restaurant_test::WindowGround<MinigameTest>
{
protected:
    // The window type is registered before Make runs the layout that names it, and the tutorial
    // text is added under its file name before LoadXml asks for that name.
    void SetUp() override
    {
        WindowGround::SetUp();
        mFiles.Add(kFpTutorialFile, kFpTutorial);
        TResourceManager::GetInstance()->LoadXml(kFpTutorialFile);
        AddWindowType<TVLFpPanelStatus>();
        mPanel = Make<TVLFpPanelStatus>(kFpStatusLayout, "status");
        // A fatal failure here keeps gtest from running the test body, where mPanel is used
        // without a null check.
        ASSERT_NE(nullptr, mPanel);
    }
    void TearDown() override
    {
        // The tutorial goes first, while what the base fixture set up still stands.
        mTutorial.reset();
        WindowGround::TearDown();
    }

    // Frames of 100 ms: the clocks step, then the panel.
    void PanelFrames(int count)
    {
        // The frame's seconds handed to the callback are ignored: the panel takes its time from
        // the clocks that ClockFrame has just stepped.
        for (int i = 0; i < count; ++i)
            ClockFrame(100, [&](float) { mPanel->OnTaskAnimate(); });
    }
    static TDataContainer& Values() { return *TDataContainer::GetInstance(); }

    TVLFpPanelStatus* mPanel = nullptr;
    std::unique_ptr<TVLMgTutorial> mTutorial;
};

TEST_F(FpPanelStatusTest, HandsTheLevelTheFlightTargetFromTheStartPositionAndTheTimerPlace)
{
    EXPECT_EQ(TVec2(900, 10), mPanel->GetCurrentPosition()) << "hidden at the start";
    EXPECT_EQ(900, mPanel->GetRect().left);
    EXPECT_FLOAT_EQ(930.0f, Values().GetFloat("fp_mg_curr_effect_target_x", 0)) << "start x + picture x, truncated";
    // 10 + 40.2 = 50.2 is cut to 50. The target is reckoned from the hidden position (900, 10);
    // the shown one (600, 20) would give 630 and 60 instead.
    EXPECT_FLOAT_EQ(50.0f, Values().GetFloat("fp_mg_curr_effect_target_y", 0));
    EXPECT_FLOAT_EQ(212.0f, Values().GetFloat("fp_mg_timer_pos_x", 0));
    // 212.9 and 690.5 lose their fractions, so the values are cut and not rounded to 213 and 691.
    EXPECT_FLOAT_EQ(690.0f, Values().GetFloat("fp_mg_timer_pos_y", 0));
    EXPECT_EQ(TVec2(30, 40), restaurant_test::Where(*mPanel->GetPlatePicture()));
    EXPECT_EQ(TVec2(30, 45), restaurant_test::Where(*mPanel->GetShadow())) << "the shadow 5 pixels lower";
    EXPECT_EQ(levelui::Texture("minigame_flip_the_plate/shadow"), mPanel->GetShadow()->GetTexture());
}

TEST_F(FpPanelStatusTest, SlidesOnlyInXOnTheStatusTimerAndShowRestartsASlideOut)
{
    // With the game paused, a slide driven by the game's own timer would stand still and the
    // positions below would not change.
    Utils().SetGamePause(true); // the status timer runs on
    mPanel->Show();
    PanelFrames(1);
    // 1000 pixels a second for 0.1 s moves x from 900 to 800, while y keeps the start's 10
    // although the end has 20.
    EXPECT_EQ(TVec2(800, 10), mPanel->GetCurrentPosition());
    EXPECT_TRUE(mPanel->IsShowing());
    // Two more frames cover the remaining 200 pixels, so the slide ends exactly on the third.
    PanelFrames(2);
    EXPECT_FALSE(mPanel->IsShowing());
    EXPECT_EQ(TVec2(600, 20), mPanel->GetCurrentPosition()) << "y takes the end's value on arrival";
    EXPECT_EQ(600, mPanel->GetRect().left);

    mPanel->Hide();
    PanelFrames(1);
    // The way back runs at the same speed, from 600 to 700, and y stays at 20 because the slide
    // has not arrived yet.
    EXPECT_EQ(TVec2(700, 20), mPanel->GetCurrentPosition());
    mPanel->Show();
    // Show does not carry on from x 700: it puts the panel back to the hidden position and ends
    // the hiding state.
    EXPECT_EQ(TVec2(900, 10), mPanel->GetCurrentPosition()) << "the slide in starts again from the start";
    EXPECT_FALSE(mPanel->IsHiding());
}

TEST_F(FpPanelStatusTest, TheCounterTakesTheSetCountOnlyWhileNoPlateIsInFlight)
{
    TVLMgScore& score = *mPanel->GetScore();
    // A count of 2 is waiting while the update flag is 0, so the first frame must leave the target
    // at 0. Raising the flag lets the next frame pass on the same count.
    Values().SetInt("fp_mg_curr_subs", 2);
    Values().SetInt("fp_mg_update_subs", 0);
    PanelFrames(1);
    EXPECT_EQ(0, score.GetTargetValue());
    Values().SetInt("fp_mg_update_subs", 1);
    PanelFrames(1);
    EXPECT_EQ(2, score.GetTargetValue());
    Values().SetInt("fp_mg_update_subs", 0);
    // The new count arrives with the flag lowered again, so the counter has to keep the 2 it took
    // before.
    Values().SetInt("fp_mg_curr_subs", 3);
    PanelFrames(1);
    EXPECT_EQ(2, score.GetTargetValue());

    // Reset clears the target and also returns the counter to subs_start, whatever way it had
    // flown in the frames above.
    mPanel->Reset();
    EXPECT_EQ(0, score.GetTargetValue());
    EXPECT_EQ(TVec2(100, 100), score.GetPosition());
}

TEST_F(FpPanelStatusTest, ShowsTheAskedForTypeFromTheCurrentWorldsFolderOnceInTheOverlay)
{
    mPanel->RegisterSprites();
    mPanel->RegisterSprites(); // every fade-in registers them, a replay's too
    // Both sprites are looked up by pointer in the shared holder, so a second entry left by the
    // repeated call would show as a count of 2.
    const auto& sprites = TSpriteHolder::GetInstance()->GetSprites();
    EXPECT_EQ(1, std::count(sprites.begin(), sprites.end(), mPanel->GetPlatePicture()));
    EXPECT_EQ(1, std::count(sprites.begin(), sprites.end(), mPanel->GetShadow()));
    // Before the level asks for a type (a new profile has no value yet) it is type 0's picture.
    PanelFrames(1);
    EXPECT_EQ(levelui::Texture("minigame_flip_the_plate/pirate_ship/plate_0"), mPanel->GetPlatePicture()->GetTexture());
    // One frame is enough for a changed type to reach the picture; no call to the panel is needed
    // besides its animation.
    Values().SetInt("fp_mg_need_type", 2);
    PanelFrames(1);
    EXPECT_EQ(levelui::Texture("minigame_flip_the_plate/pirate_ship/plate_2"), mPanel->GetPlatePicture()->GetTexture());
    Values().SetInt("fp_mg_need_type", 4);
    PanelFrames(1);
    EXPECT_EQ(levelui::Texture("minigame_flip_the_plate/pirate_ship/plate_4"), mPanel->GetPlatePicture()->GetTexture());
}

TEST_F(FpPanelStatusTest, TheCounterArrivingResumesCollectCompleteOnlyWhenItIsTheCurrentStep)
{
    // The counter arrives in both rounds. Only the step the tutorial stands on differs, so the
    // second round shows that an arrival leaves collect_timer waiting.
    for (unsigned current : {unsigned(kFpCollectComplete), unsigned(kFpCollectTimer)})
    {
        SCOPED_TRACE(current);
        mTutorial = std::make_unique<TVLMgTutorial>(kFpTutorialFile, kFpStepCount, &ParseFpTutorialStep);
        while (mTutorial->GetCurrentStep() < current)
            mTutorial->SkipStep(false);
        // The second round needs an empty counter at its start again, since it flies only for the
        // first count.
        mPanel->Reset();
        Values().SetInt("fp_mg_update_subs", 1);
        Values().SetInt("fp_mg_curr_subs", 1);
        // The flight is 200 pixels at 800 pixels a second, or 0.25 s: two frames of 0.1 s cover
        // 160 pixels and the third arrives.
        PanelFrames(2);
        EXPECT_FALSE(mTutorial->Active()) << "the counter is still flying";
        PanelFrames(1);
        EXPECT_EQ(1, mPanel->GetScore()->GetShownValue()) << "arrived";
        EXPECT_EQ(current == kFpCollectComplete, mTutorial->Active());
        // The values live in a singleton that outlasts the round, so the count is taken back to 0
        // before the next one.
        Values().SetInt("fp_mg_curr_subs", 0);
        PanelFrames(1);
    }
}

} // namespace
} // namespace minigame_test
