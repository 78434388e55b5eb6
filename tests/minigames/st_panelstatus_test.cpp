// The stacker status panel: what it hands the level (the timer bar's place in whole pixels, the
// dish's with its fraction), its three pictures (the dish from the level file) once in the
// overlay, its slides on the status clock, the counter taking the set count only once every
// product picture has landed on the dish, and the tutorial steps it resumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "levelui/panelsupport.h"
#include "minigames/framework/tutorial.h"
#include "minigames/stacker/fxflyimage.h"
#include "minigames/stacker/panelstatus.h"
#include "minigames/stacker/tutorialsteps.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "support/minigame_fixture.h"
#include "support/window_ground.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace minigame_test {
namespace {

// Hidden at x 900, shown at x 600, 1000 units a second; the counter flies 200 units.
const std::string kStackerStatusLayout = R"(StackerPanelStatus{ name = "status", x = 0, y = 0, w = 1024, h = 768,
      start_pos_x = 900, start_pos_y = 10, end_pos_x = 600, end_pos_y = 20, move_speed = 1000,
      pic_background_texture = "minigame_stacker/panel_back", pic_background_layer = 100,
      pic_background_pos_x = 880, pic_background_pos_y = 0,
      pic_holder_texture = "minigame_stacker/dish_holder", pic_holder_layer = 101,
      pic_holder_pos_x = 900, pic_holder_pos_y = 600,
      pic_dish_layer = 102, pic_dish_pos_x = 950.5, pic_dish_pos_y = 640.25,
      timer_pos_x = 212.9, timer_pos_y = 690.5,
      subs_start_x = 100, subs_start_y = 100, subs_end_x = 100, subs_end_y = 300,
      subs_back_texture = "minigame_stacker/panel_back", subs_back_layer = 120,
      subs_text_font = "fonts/vagrounded.mvec", subs_text_size = 40, subs_text_layer = 121,
    })";

// The level file of the fixture's current level (world 1, level 4).
constexpr const char* kLevelFile = "config/minigame_stacker/level103.xml";
// The dish texture is given here and nowhere in the panel's layout, so a dish with this picture
// proves that the panel read the level file.
constexpr const char* kLevel = R"(<minigame time="60" dish_texture="minigame_stacker/pirate_ship/dish"/>)";

// Seven steps that wait to be resumed.
constexpr const char* kStackerTutorialFile = "config/minigame_stacker/status_test_tutorial.xml";
// The order matters: TutorialAt reaches a step by skipping those before it, so a step's number is
// its place in this list, counted from 0.
constexpr const char* kStackerTutorial = R"(<tutorial string_table_prefix="mg_st_tut_">
  <step name="collect_diff_food"/><step name="collect_dish_1"/><step name="collect_same_food"/>
  <step name="collect_dish_2"/><step name="collect_timer"/><step name="collect_bad_food"/>
  <step name="final_try_more"/>
</tutorial>)";

// Runs the panel alone, without a level or a screen. The test itself writes the shared values a
// level would write, and drives clocks, flights and panel through PanelFrames.
class StackerPanelStatusTest : public restaurant_test::WindowGround<MinigameTest>
{
protected:
    // The files are added and loaded before the panel is made, because the panel picks its dish
    // texture while it is created. The window type has to be registered by then too, or the
    // layout's name for it would mean nothing.
    void SetUp() override
    {
        WindowGround::SetUp();
        mFiles.Add(kStackerTutorialFile, kStackerTutorial);
        mFiles.Add(kLevelFile, kLevel);
        TResourceManager::GetInstance()->LoadXml(kStackerTutorialFile);
        TResourceManager::GetInstance()->LoadXml(kLevelFile);
        AddWindowType<TVLStackerPanelStatus>();
        mPanel = Make<TVLStackerPanelStatus>(kStackerStatusLayout, "status");
        ASSERT_NE(nullptr, mPanel);
    }
    // The tutorial and any pictures still flying go before the base takes down the ground they
    // stand on. A test that stops halfway would otherwise leave its pictures in the shared storage
    // for the next one.
    void TearDown() override
    {
        mTutorial.reset();
        TStorage<TVLStFxFlyImage>::DestroyAll();
        WindowGround::TearDown();
    }

    // Frames of 100 ms: the clocks step, then the flights and the panel.
    void PanelFrames(int count)
    {
        // Landed pictures are removed before the panel runs, so the panel sees an empty storage in
        // the very frame the last one lands. With the panel first, the count would come a frame
        // later.
        for (int i = 0; i < count; ++i)
            ClockFrame(100, [&](float) {
                TStorage<TVLStFxFlyImage>::ForEach(&TVLStFxFlyImage::Update);
                TStorage<TVLStFxFlyImage>::Remove();
                mPanel->OnTaskAnimate();
            });
    }
    // A tutorial standing at the step.
    void TutorialAt(unsigned step)
    {
        mTutorial.reset(); // the singleton goes with the old one's destructor: it goes first
        mTutorial = std::make_unique<TVLMgTutorial>(kStackerTutorialFile, kStStepCount, &ParseStTutorialStep);
        // Skipping goes step by step, and the loop ends only once the current step has reached the
        // wanted number, so that number must lie within the tutorial.
        while (mTutorial->GetCurrentStep() < step)
            mTutorial->SkipStep(false);
    }
    // The count and the flag belong together: the panel takes the number only when the flag is
    // set, and clears the flag once it has done so.
    void CompleteSets(int count)
    {
        Values().SetInt("stacker_mg_curr_subs", count);
        Values().SetInt("stacker_mg_update_subs", 1);
    }
    static TDataContainer& Values() { return *TDataContainer::GetInstance(); }
    // Returns a count instead of yes or no, so that a sprite registered twice shows up as 2.
    static long Held(const TSpritePtr& sprite)
    {
        const auto& sprites = TSpriteHolder::GetInstance()->GetSprites();
        return long(std::count(sprites.begin(), sprites.end(), sprite));
    }

    // Created through the window ground and not deleted by this class; the tutorial below, in
    // contrast, is owned here.
    TVLStackerPanelStatus* mPanel = nullptr;
    std::unique_ptr<TVLMgTutorial> mTutorial;
};

TEST_F(StackerPanelStatusTest, HandsTheLevelTheTimerPlaceInWholeUnitsAndTheDishPlaceAsGiven)
{
    EXPECT_EQ(TVec2(900, 10), mPanel->GetCurrentPosition()) << "hidden at the start";
    EXPECT_EQ(900, mPanel->GetRect().left);
    // The fraction is cut off, not rounded: 212.9 gives 212 and 690.5 gives 690. The dish's place
    // keeps its fraction, 950.5 and 640.25.
    EXPECT_FLOAT_EQ(212.0f, Values().GetFloat("stacker_mg_timer_pos_x", 0));
    EXPECT_FLOAT_EQ(690.0f, Values().GetFloat("stacker_mg_timer_pos_y", 0));
    EXPECT_FLOAT_EQ(950.5f, Values().GetFloat("stacker_mg_dish_pos_x", 0));
    EXPECT_FLOAT_EQ(640.25f, Values().GetFloat("stacker_mg_dish_pos_y", 0));
}

TEST_F(StackerPanelStatusTest, ThePicturesStandWhereTheStyleSaysAndJoinTheOverlayOnce)
{
    struct TCase
    {
        TSpritePtr sprite;
        const char* texture;
        int layer;
        TVec2 at;
    };
    const TCase cases[] = {
        {mPanel->GetBackground(), "minigame_stacker/panel_back", 100, {880, 0}},
        {mPanel->GetHolder(), "minigame_stacker/dish_holder", 101, {900, 600}},
        {mPanel->GetDish(), "minigame_stacker/pirate_ship/dish", 102, {950.5f, 640.25f}}, // the level file's
    };
    // This first pass has to run before RegisterSprites, since it also checks that creating the
    // panel alone puts nothing into the overlay.
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.texture);
        EXPECT_EQ(levelui::Texture(c.texture), c.sprite->GetTexture());
        EXPECT_EQ(c.layer, c.sprite->GetLayer());
        EXPECT_EQ(c.at, restaurant_test::Where(*c.sprite));
        EXPECT_EQ(0, Held(c.sprite)) << "not drawn before the screen registers them";
    }
    mPanel->RegisterSprites();
    mPanel->RegisterSprites(); // a replay registers them again
    for (const TCase& c : cases)
        EXPECT_EQ(1, Held(c.sprite)) << c.texture;
}

TEST_F(StackerPanelStatusTest, WithoutALevelFileTheDishHasNoPicture)
{
    SetCurrentLevel(5); // no file of its own, and no default file loaded
    auto* bare = Make<TVLStackerPanelStatus>(R"(StackerPanelStatus{ name = "bare", x = 0, y = 0, w = 100, h = 100,
          pic_dish_layer = 102, pic_dish_pos_x = 10, pic_dish_pos_y = 20 })",
                                             "bare");
    ASSERT_NE(nullptr, bare);
    // Only the absence of the other level's dish is checked, not what is there in its place. The
    // sprite itself exists and still takes its position from the style.
    EXPECT_NE(levelui::Texture("minigame_stacker/pirate_ship/dish"), bare->GetDish()->GetTexture());
    EXPECT_EQ(TVec2(10, 20), restaurant_test::Where(*bare->GetDish()));
}

TEST_F(StackerPanelStatusTest, SlidesOnlyInXOnTheStatusClockAndHideReversesASlideIn)
{
    Utils().SetGamePause(true); // the status clock runs on
    mPanel->Show();
    PanelFrames(1);
    // One frame of 100 ms at 1000 units a second is 100 units, so 900 becomes 800. The y stays at
    // the start's 10 although the end lies at 20.
    EXPECT_EQ(TVec2(800, 10), mPanel->GetCurrentPosition());
    EXPECT_TRUE(mPanel->IsShowing());
    mPanel->Hide();
    // Hiding sets out from 800, where the slide in had got to, so a single frame brings it back to
    // 900. Had it first jumped to the shown place at 600, it would need three.
    PanelFrames(1);
    EXPECT_EQ(TVec2(900, 10), mPanel->GetCurrentPosition()) << "back from where it was";
    EXPECT_FALSE(mPanel->IsHiding());

    mPanel->Show();
    // The way from 900 to 600 is 300 units, exactly three frames.
    PanelFrames(3);
    EXPECT_FALSE(mPanel->IsShowing());
    EXPECT_EQ(TVec2(600, 20), mPanel->GetCurrentPosition()) << "y takes the end's value on arrival";
    EXPECT_EQ(600, mPanel->GetRect().left);
    EXPECT_EQ(20, mPanel->GetRect().top);
}

TEST_F(StackerPanelStatusTest, AnEndBeyondTheStartEndsTheSlideInAtItsFirstStep)
{
    // The slide in moves to the left and ends once x is at or below the end. Here the end of 600
    // lies to the right of the start of 500, so that already holds at the first step.
    auto* reversed = Make<TVLStackerPanelStatus>(R"(StackerPanelStatus{ name = "reversed", x = 0, y = 0, w = 100,
          h = 100, start_pos_x = 500, start_pos_y = 10, end_pos_x = 600, end_pos_y = 20, move_speed = 1000 })",
                                                 "reversed");
    ASSERT_NE(nullptr, reversed);
    reversed->Show();
    // A step of 0.01 s covers just 10 units of the 100 between the two places, so the arrival
    // comes from the end condition and not from the distance travelled.
    EXPECT_TRUE(reversed->Showing(0.01f));
    EXPECT_EQ(TVec2(600, 20), reversed->GetCurrentPosition());
}

TEST_F(StackerPanelStatusTest, TheCountShowsOnlyOnceTheLastPictureHasLandedAsOneJump)
{
    TVLMgScore& score = *mPanel->GetScore();
    // 400 units: half a second of flight.
    new TVLStFxFlyImage("minigame_stacker/pirate_ship/dish", TVec2(100, 300), TVec2(500, 300), 0.05f, 1, 1, 0);
    // The flight takes five frames. The first set is reported at once and the second after two
    // frames; after four frames the picture is still on its way, and after six it has landed.
    CompleteSets(1);
    PanelFrames(2);
    CompleteSets(2); // a second set while the first still flies
    PanelFrames(2);
    EXPECT_EQ(0, score.GetTargetValue());
    // The flag has to stay set while the panel waits, or the count would be forgotten by the time
    // the picture lands.
    EXPECT_EQ(1, Values().GetInt("stacker_mg_update_subs", 0));
    PanelFrames(2);
    EXPECT_TRUE(TStorage<TVLStFxFlyImage>::mHolder.empty());
    EXPECT_EQ(2, score.GetTargetValue()) << "one jump to the latest count";
    EXPECT_EQ(0, Values().GetInt("stacker_mg_update_subs", 1)) << "the flag is cleared";

    Values().SetInt("stacker_mg_curr_subs", 3); // without the flag: nothing new
    PanelFrames(1);
    EXPECT_EQ(2, score.GetTargetValue());
    mPanel->Reset();
    EXPECT_EQ(0, score.GetTargetValue());
}

TEST_F(StackerPanelStatusTest, TheCountShowingResumesCollectDish1AndAChangeCollectDish2)
{
    struct TCase
    {
        unsigned step;
        bool resumedByFirst;
        bool resumedByChange;
    };
    // The first count to show resumes only the first dish step, a change from one count to another
    // only the second, and the timer step answers to neither.
    const TCase cases[] = {
        {kStCollectDish1, true, false},
        {kStCollectDish2, false, true},
        {kStCollectTimer, false, false},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.step);
        TutorialAt(c.step);
        // Takes the counter back to 0, so the 1 set next is again a first count in every row and
        // not a change from the previous row's 2.
        mPanel->Reset();
        CompleteSets(1);
        PanelFrames(1);
        EXPECT_FALSE(mTutorial->Active()) << "the counter is still flying";
        // The counter's way runs from y 100 to y 300. One frame was not enough for it; after four
        // it has arrived, and only then may the tutorial go on.
        PanelFrames(3);
        EXPECT_EQ(1, mPanel->GetScore()->GetShownValue());
        EXPECT_EQ(c.resumedByFirst, mTutorial->Active());
        CompleteSets(2);
        PanelFrames(5);
        EXPECT_EQ(2, mPanel->GetScore()->GetShownValue());
        // A step resumed by the first count is still active here, so the expectation joins both
        // columns.
        EXPECT_EQ(c.resumedByFirst || c.resumedByChange, mTutorial->Active());
    }
}

} // namespace
} // namespace minigame_test
