// The hidden-object status panel: its pictures and what it hands the level, the pick filter it
// answers, found objects filling the dish and finishing sets (with or without the combo bonus),
// landed dishes counted as sets, the bonus dish it sends, a new run starting from nothing, and
// the tutorial steps it resumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "hog_status_ground.h"
#include "levelui/panelsupport.h"
#include "minigames/framework/tutorial.h"
#include "minigames/hog/fxbonusdish.h"
#include "minigames/hog/fxcollectimage.h"
#include "minigames/hog/fxflyimage.h"
#include "minigames/hog/panelstatus.h"
#include "minigames/hog/tutorialsteps.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "support/debug_capture.h"
#include "toolkit/event.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;
using restaurant_test::Where;

namespace minigame_test {
namespace {

// Seven steps that wait to be resumed; "collect_timer" holds the game clock while it is current.
constexpr const char* kHogTutorialFile = "config/minigame_hog/status_test_tutorial.xml";
// StartTutorialAt walks these steps from the first and stops by comparing step numbers, so their
// order here has to agree with the order of eHogTutorialStep.
constexpr const char* kHogTutorial = R"(<tutorial string_table_prefix="mg_hog_tut_">
  <step name="intro_items"/><step name="collect_item_1"/><step name="collect_progress"/>
  <step name="collect_item_2"/><step name="collect_complete"/><step name="collect_timer" lock_timer="wait"/>
  <step name="final_try_more"/>
</tutorial>)";

// The tests talk to the panel much as the level would: they write values into the shared data
// container, run frames by hand, then read the panel's getters, the container and the effect
// storages. Time moves only in the steps a test asks for, which is why exact positions and elapsed
// times can be expected.
class HogPanelStatusTest : public HogStatusGround<restaurant_test::WindowGround<MinigameTest>>
{
protected:
    void SetUp() override
    {
        // The base ground goes first, since it puts the current level's file and the order texts
        // in place, and the panel built below takes its dish and order lines from them.
        HogStatusGround::SetUp();
        mFiles.Add(kHogTutorialFile, kHogTutorial);
        TResourceManager::GetInstance()->LoadXml(kHogTutorialFile);
        AddWindowType<TVLHogPanelStatus>();
        // Three objects make a set and the combo lasts 2 s. The counts and frame numbers in the
        // tests are worked out from these two values, so changing either one shifts them.
        Values().SetInt("hog_mg_points_for_sub", 3);
        Values().SetFloat("hog_mg_combo_time", 2.0f);
        mPanel = Make<TVLHogPanelStatus>(kHogPanelLayout, "status");
        // A fatal failure here makes gtest skip the test body, so the tests use mPanel without
        // checking it again. TearDown still runs.
        ASSERT_NE(nullptr, mPanel);
    }
    // The effects sit in static storages that outlive a single test. Left there, they would be
    // counted by the next test's SetFlights or bonus dish check. They go before the base ground is
    // taken down.
    void TearDown() override
    {
        mTutorial.reset();
        TStorage<TVLHogFxBonusDish>::DestroyAll();
        TStorage<TVLHogFxCollectImage>::DestroyAll();
        TStorage<TVLHogFxFlyImage>::DestroyAll();
        WindowGround::TearDown();
    }

    // Frames of 100 ms of the status timer, then the panel.
    void PanelFrames(int count)
    {
        // The panel is animated by hand, once after each clock step, so ten frames are 1 s, half
        // of the combo time.
        for (int i = 0; i < count; ++i)
            ClockFrame(100, [&](float) { mPanel->OnTaskAnimate(); });
    }
    // Found objects that have landed on the progress picture, counted in the next frame.
    void Land(int items)
    {
        // Adds to the value instead of overwriting it, so finds that the panel has not yet taken
        // still count. The frame that follows lets the panel take them and set the value back to
        // 0.
        Values().SetInt("hog_mg_item_collected", Values().GetInt("hog_mg_item_collected", 0) + items);
        PanelFrames(1);
    }
    void StartTutorialAt(eHogTutorialStep step)
    {
        // Without this line the assignment below would build the new tutorial first and destroy
        // the old one after it.
        mTutorial.reset(); // one tutorial at a time: the instance pointer is the last one's
        mTutorial = std::make_unique<TVLMgTutorial>(kHogTutorialFile, kHogStepCount, &ParseHogTutorialStep, nullptr);
        // Steps are skipped one by one until the wanted one is current. It is then waiting, not
        // active, so a later Active() shows that the panel resumed it.
        while (mTutorial->GetCurrentStep() < unsigned(step))
            mTutorial->SkipStep(false);
    }
    static TDataContainer& Values() { return *TDataContainer::GetInstance(); }
    static size_t SetFlights() { return TStorage<TVLHogFxFlyImage>::mHolder.size(); }

    TVLHogPanelStatus* mPanel = nullptr;
    std::unique_ptr<TVLMgTutorial> mTutorial;
};

TEST_F(HogPanelStatusTest, PlacesItsPicturesAndHandsTheLevelTheCollectTargetAndTheTimerPlace)
{
    // The start position of the layout; the end position (724, 8) is reached only by Show.
    EXPECT_EQ(TVec2(1024, 0), mPanel->GetCurrentPosition()) << "hidden at the start";
    EXPECT_EQ(TVec2(870, 380), Where(*mPanel->GetBackground()));
    EXPECT_EQ(100, mPanel->GetBackground()->GetLayer());
    EXPECT_EQ(levelui::Texture("minigame_flip_the_plate/timer_back"), mPanel->GetBackground()->GetTexture());
    EXPECT_EQ(TVec2(870, 600), Where(*mPanel->GetHolder()));
    EXPECT_EQ(levelui::Texture(kHogDish), mPanel->GetReward()->GetTexture()) << "the level file's dish";
    EXPECT_EQ(TVec2(880, 640), Where(*mPanel->GetReward()));

    // The progress picture hangs by its top-left corner and shows nothing yet.
    const TSprite& progress = *mPanel->GetProgress();
    ASSERT_EQ(levelui::Texture(kHogDish), progress.GetTexture());
    const int width = progress.GetTexture()->GetWidth(), height = progress.GetTexture()->GetHeight();
    // The layout gives the middle, (871, 121). The halves are whole-number divisions, so a picture
    // 75 wide would start at 871 - 37 = 834.
    EXPECT_EQ(TVec2(float(871 - width / 2), float(121 - height / 2)), Where(progress));
    EXPECT_TRUE(progress.mDrawSpec.mFlags & TDrawSpec::kSourceRect);
    EXPECT_TRUE(progress.mDrawSpec.mFlags & TDrawSpec::kCenterGiven);
    // The source rectangle is the part of the dish that is drawn, and its right edge grows with
    // the finds. Empty means no finds yet.
    EXPECT_EQ(TRect(0, 0, 0, 0), progress.mDrawSpec.mSrcRect);

    EXPECT_FALSE(mPanel->GetComboTimer()->IsVisible());
    EXPECT_GT(mPanel->GetComboTimer()->GetNumFrames(), 1) << "an animated texture";
    // The collect target keeps its fraction, 870.5 as in the layout, unlike the timer place below.
    EXPECT_FLOAT_EQ(870.5f, Values().GetFloat("hog_mg_collect_target_x", 0)) << "the progress back's place";
    EXPECT_FLOAT_EQ(120.0f, Values().GetFloat("hog_mg_collect_target_y", 0));
    // The fraction is cut off, not rounded: the layout's 212.9 gives 212, where rounding would
    // give 213, and 690.5 gives 690.
    EXPECT_FLOAT_EQ(212.0f, Values().GetFloat("hog_mg_timer_pos_x", 0)) << "whole numbers";
    EXPECT_FLOAT_EQ(690.0f, Values().GetFloat("hog_mg_timer_pos_y", 0));
    // The level file has six objects that count, but the three cups share a line, which leaves
    // cup, key, lamp and map. The waiting map is included.
    EXPECT_EQ(4u, mPanel->GetOrders().GetOrders().size());
}

// At 1000 pixels a second a 100 ms frame moves the panel 100 pixels, so x goes from 1024 to 924. y
// is still 0 there, where a straight line to (724, 8) would have reached about 2.7; it takes its
// end value on arrival.
TEST_F(HogPanelStatusTest, SlidesOnlyInXOnTheStatusTimer)
{
    Utils().SetGamePause(true); // the status timer runs on
    mPanel->Show();
    PanelFrames(1);
    EXPECT_EQ(TVec2(924, 0), mPanel->GetCurrentPosition());
    // The way is 300 pixels, three frames long. The fourth frame would overshoot to 624, so the
    // panel has to stop at 724.
    PanelFrames(3);
    EXPECT_FALSE(mPanel->IsShowing());
    EXPECT_EQ(TVec2(724, 8), mPanel->GetCurrentPosition());
    mPanel->Hide();
    PanelFrames(4);
    EXPECT_FALSE(mPanel->IsHiding());
    EXPECT_EQ(TVec2(1024, 0), mPanel->GetCurrentPosition());
}

TEST_F(HogPanelStatusTest, AnswersThePickFilterForShownLinesOnly)
{
    TEvent1<bool, str> filter;
    EXPECT_FALSE(filter(str("test_hog_cup"))) << "nobody subscribed: nothing can be picked";
    filter.Subscribe(MakeDelegate(mPanel, &TVLHogPanelStatus::AllowPickObject));
    EXPECT_TRUE(filter(str("test_hog_cup")));
    EXPECT_FALSE(filter(str("test_hog_map"))) << "waiting beyond the visible three";
    // The deck is scenery with "enabled" 0, so it has no order line at all.
    EXPECT_FALSE(filter(str("test_hog_deck")));

    // The key's line asks for a single object, so one find completes it. A cup would leave two
    // more to find.
    Values().SetStr("hog_mg_found_object", "test_hog_key");
    PanelFrames(1);
    EXPECT_EQ(str(), Values().GetStr("hog_mg_found_object", str())) << "the panel takes the label";
    EXPECT_FALSE(filter(str("test_hog_key"))) << "struck";
    // The struck line keeps its place while the stroke is drawn. Only when it is done does one of
    // the three visible places come free for the map.
    PanelFrames(5);
    EXPECT_TRUE(filter(str("test_hog_map"))) << "the key's line is done: the map shows";
}

TEST_F(HogPanelStatusTest, FoundObjectsFillTheDishAndAFullSetFliesToTheRewardWithTheComboBonus)
{
    Land(2); // two in one frame
    EXPECT_EQ(2, mPanel->GetProgressCount());
    // The default of -1 tells a 0 written by the panel from a value that is not there.
    EXPECT_EQ(0, Values().GetInt("hog_mg_item_collected", -1)) << "taken";
    const TSprite& progress = *mPanel->GetProgress();
    // Two of three finds show two thirds of the width, cut to whole pixels: a dish 100 wide would
    // show 66.
    EXPECT_EQ(int(float(progress.GetTexture()->GetWidth()) * 2.0f / 3.0f), progress.mDrawSpec.mSrcRect.right);
    EXPECT_TRUE(mPanel->GetComboTimer()->IsVisible());
    EXPECT_EQ(0u, SetFlights());

    // The third find comes one frame after the first two, well inside the 2 s, so the set earns
    // the bonus. Finishing it empties the dish and stops the combo timer in the same frame.
    Land(1);
    EXPECT_EQ(0, mPanel->GetProgressCount());
    EXPECT_EQ(0, progress.mDrawSpec.mSrcRect.right);
    ASSERT_EQ(1u, SetFlights());
    const TVLHogFxFlyImage& flight = **TStorage<TVLHogFxFlyImage>::mHolder.begin();
    EXPECT_EQ(levelui::Texture(kHogDish), flight.GetSprite()->GetTexture());
    EXPECT_EQ(Where(progress), flight.GetPosition()) << "from the progress picture";
    EXPECT_EQ(1, Values().GetInt("hog_mg_combo_bonus", 0));
    EXPECT_FLOAT_EQ(940.0f, Values().GetFloat("hog_mg_fx_bonus_begin_x", 0)) << "from the combo timer";
    EXPECT_FLOAT_EQ(60.0f, Values().GetFloat("hog_mg_fx_bonus_begin_y", 0));
    EXPECT_FALSE(mPanel->GetComboTimer()->IsVisible());
    EXPECT_FALSE(mPanel->IsComboBroken());
}

TEST_F(HogPanelStatusTest, ALateFindBreaksTheComboOfItsSetOnly)
{
    Land(1);
    PanelFrames(10);
    EXPECT_TRUE(mPanel->GetComboTimer()->IsVisible());
    EXPECT_NEAR(1.1f, mPanel->GetComboElapsed(), 1e-4f) << "started by the find, then 1 s more";
    const int frames = mPanel->GetComboTimer()->GetNumFrames();
    // The elapsed share of the combo time picks the picture, counted from 0 to the last frame.
    // With 20 frames, 19 * 1.1 / 2 = 10.45 gives frame 10.
    EXPECT_EQ(int(float(frames - 1) * mPanel->GetComboElapsed() / 2.0f), mPanel->GetComboTimer()->GetCurrentFrame());
    // Ten more frames bring the elapsed time to 2.1 s, past the limit of 2 s, with the set still
    // at one object.
    PanelFrames(10);
    EXPECT_TRUE(mPanel->IsComboBroken());
    EXPECT_FALSE(mPanel->GetComboTimer()->IsVisible());
    Land(1);
    EXPECT_FALSE(mPanel->GetComboTimer()->IsVisible()) << "a broken combo does not start again within its set";
    // The third object still completes the set and sends its dish; a broken combo costs only the
    // bonus. Completion also clears the broken mark.
    Land(1);
    EXPECT_EQ(1u, SetFlights());
    EXPECT_EQ(0, Values().GetInt("hog_mg_combo_bonus", 0)) << "no bonus for the late set";
    EXPECT_FALSE(mPanel->IsComboBroken()) << "the next set starts clean";
    Land(3);
    EXPECT_EQ(1, Values().GetInt("hog_mg_combo_bonus", 0));
}

TEST_F(HogPanelStatusTest, WithOneObjectASetEveryFindFinishesASetWithTheComboBonus)
{
    // The panel already exists here, so this also shows that the set size is read when finds are
    // counted, not fixed when the panel is made.
    Values().SetInt("hog_mg_points_for_sub", 1);
    Land(1);
    EXPECT_EQ(1u, SetFlights());
    EXPECT_EQ(1, Values().GetInt("hog_mg_combo_bonus", 0));
    // Cleared so that the 1 expected below can only come from the second find.
    Values().SetInt("hog_mg_combo_bonus", 0);
    Land(1);
    EXPECT_EQ(2u, SetFlights());
    EXPECT_EQ(1, Values().GetInt("hog_mg_combo_bonus", 0));
}

TEST_F(HogPanelStatusTest, ASetSizeBelowOneCountsEachFindAsASetAndIsReportedOnce)
{
    Testing::TDebugCapture debug;
    // Both sizes act as 1, so the two finds make two flights and leave no progress. The extra
    // frames without a find must add neither a set nor a second report.
    for (int points : {0, -2})
    {
        SCOPED_TRACE(points);
        Values().SetInt("hog_mg_points_for_sub", points);
        Land(1);
        PanelFrames(2);
    }
    EXPECT_EQ(2u, SetFlights());
    EXPECT_EQ(0, mPanel->GetProgressCount());
    const std::vector<std::string> lines = debug.Lines();
    EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.find("a set is one object") != std::string::npos;
              }));
}

TEST_F(HogPanelStatusTest, AComboTimeOfZeroRunsOutAtOnce)
{
    Values().SetFloat("hog_mg_combo_time", 0.0f);
    // The frame that counts the find already reaches the limit of 0 s, so the combo breaks before
    // the rest of the set can arrive.
    Land(1);
    EXPECT_TRUE(mPanel->IsComboBroken());
    EXPECT_FALSE(mPanel->GetComboTimer()->IsVisible());
    Land(2);
    EXPECT_EQ(0, Values().GetInt("hog_mg_combo_bonus", 0));
}

TEST_F(HogPanelStatusTest, EveryDishThatLandsCountsOneSetAlsoTwoInOneFrame)
{
    Values().SetInt("hog_mg_dish_collected", 2);
    PanelFrames(1);
    EXPECT_EQ(2, Values().GetInt("hog_mg_curr_subs", 0));
    EXPECT_EQ(0, Values().GetInt("hog_mg_dish_collected", -1));
    // The score's target is the number its counter is heading for, so it is right at once,
    // whatever the counter shows at that moment.
    EXPECT_EQ(2, mPanel->GetScore()->GetTargetValue());
    Values().SetInt("hog_mg_dish_collected", 1);
    PanelFrames(1);
    // Landed dishes are added to the running total: 2 + 1 = 3.
    EXPECT_EQ(3, Values().GetInt("hog_mg_curr_subs", 0));
}

TEST_F(HogPanelStatusTest, SendsTheBonusDishTheLevelAsksForWithItsDelay)
{
    // The delay is written before the request, so it is in place when the panel takes the request
    // in the next frame.
    Values().SetFloat("hog_mg_bonus_dish_delay", 0.5f);
    Values().SetInt("hog_mg_create_bonus_dish", 1);
    PanelFrames(1);
    // Taking the request sets it back to 0, which keeps the next frame from sending a second dish.
    EXPECT_EQ(0, Values().GetInt("hog_mg_create_bonus_dish", -1));
    ASSERT_EQ(1u, TStorage<TVLHogFxBonusDish>::mHolder.size());
    const TVLHogFxBonusDish& dish = **TStorage<TVLHogFxBonusDish>::mHolder.begin();
    EXPECT_EQ(levelui::Texture(kHogDish), dish.GetDish()->GetTexture());
    EXPECT_EQ(TVec2(870.5f, 120.0f), Where(*dish.GetDish())) << "at the progress back";
    PanelFrames(1);
    EXPECT_EQ(1u, TStorage<TVLHogFxBonusDish>::mHolder.size()) << "only one";
}

TEST_F(HogPanelStatusTest, ANewRunStartsItsFirstSetFromNothing)
{
    // Leaves something of each kind for Reset to clear: two thirds of a set with its combo
    // running, a struck order and a counted set.
    Land(2);
    Values().SetStr("hog_mg_found_object", "test_hog_key");
    PanelFrames(1);
    Values().SetInt("hog_mg_dish_collected", 1);
    PanelFrames(1);
    mPanel->Reset();
    EXPECT_EQ(0, mPanel->GetProgressCount());
    EXPECT_EQ(0, mPanel->GetProgress()->mDrawSpec.mSrcRect.right);
    EXPECT_FALSE(mPanel->GetComboTimer()->IsVisible());
    EXPECT_EQ(0, mPanel->GetScore()->GetTargetValue());
    EXPECT_EQ(kHogOrderShown, mPanel->FindOrder(str("test_hog_key"))->state) << "the orders again from the file";
    // The test clears the shared set count itself, as the start of a new run.
    Values().SetInt("hog_mg_curr_subs", 0);
    // Had the old two finds survived, this one would be the third: the count would be back at 0
    // and a dish would be flying.
    Land(1);
    EXPECT_EQ(1, mPanel->GetProgressCount()) << "not the third of the old run's set";
    EXPECT_EQ(0u, SetFlights());
}

TEST_F(HogPanelStatusTest, RegistersItsPicturesInTheOverlayOnce)
{
    mPanel->RegisterSprites();
    mPanel->RegisterSprites();
    const auto& sprites = TSpriteHolder::GetInstance()->GetSprites();
    // The combo timer is wrapped because the elements of a braced list must all have the same type
    // for the loop to deduce it.
    for (const TSpritePtr& picture :
         {mPanel->GetBackground(), mPanel->GetHolder(), mPanel->GetReward(), mPanel->GetProgressBack(),
          mPanel->GetProgress(), TSpritePtr(mPanel->GetComboTimer())})
        EXPECT_EQ(1, std::count(sprites.begin(), sprites.end(), picture));
}

TEST_F(HogPanelStatusTest, ResumesTheTutorialStepsOfProgressObjectsAndTheFirstSet)
{
    StartTutorialAt(kHogCollectProgress);
    Land(1);
    EXPECT_TRUE(mTutorial->Active()) << "the combo timer started";

    // The same panel goes on with a new tutorial. Its combo timer is already running, so here it
    // is the counted object that resumes the step, and the set stands at two of three.
    StartTutorialAt(kHogCollectItem2);
    Land(1);
    EXPECT_TRUE(mTutorial->Active()) << "an object counted";

    StartTutorialAt(kHogCollectComplete);
    // A landed dish alone does not resume the step; the panel waits until the score's counter has
    // finished its flight, which takes more than one frame and at most four.
    Values().SetInt("hog_mg_dish_collected", 1);
    PanelFrames(1);
    EXPECT_FALSE(mTutorial->Active()) << "the counter is still flying";
    PanelFrames(3);
    EXPECT_TRUE(mTutorial->Active()) << "the counter arrived";
}

TEST_F(HogPanelStatusTest, WhileTheTutorialHoldsTheClockTheComboStandsAndTheOrdersMoveOn)
{
    StartTutorialAt(kHogCollectTimer);
    ASSERT_TRUE(mTutorial->LockedTimer());
    Land(1);
    Values().SetStr("hog_mg_found_object", "test_hog_key");
    // Thirty frames are 3 s, more than the combo time of 2 s, so an unheld combo would have
    // broken. The stroke runs on regardless of the hold.
    PanelFrames(30);
    EXPECT_TRUE(mPanel->GetComboTimer()->IsVisible());
    EXPECT_FLOAT_EQ(0.0f, mPanel->GetComboElapsed());
    EXPECT_EQ(kHogOrderDone, mPanel->FindOrder(str("test_hog_key"))->state) << "the strike-through ran";
}

} // namespace
} // namespace minigame_test
