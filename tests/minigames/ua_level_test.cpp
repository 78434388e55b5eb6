// The up-in-the-air level: its files, the countdown, the seeded waves, taps and sets, the combo
// bonus and the time bar, the tutorial's pointed objects, the result it hands the next level,
// the pools it runs and the data it cannot play.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "minigames/framework/timerwarning.h"
#include "minigames/framework/tutorial.h"
#include "minigames/up_in_the_air/level.h"
#include "minigames/up_in_the_air/object.h"
#include "minigames/up_in_the_air/tutorialsteps.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "ox/texture.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "support/flytext_rect.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/fxsupport.h"
#include "toolkit/localstring.h"
#include "toolkit/moution.h"
#include "toolkit/spriteholder.h"
#include "level_ground.h"

using namespace VT51;

namespace minigame_test {
namespace {

// The log ride's product numbers, in the order of its recipes file.
constexpr int kBreadForSoup = 1;
// Product 0 is the "empty" entry that pads a recipe with fewer than three products, so a product
// type of 0 in these tests means that there is nothing to catch.
constexpr int kSoupClam = 3;

// Holds only when the shared effect pools and the game's own ones are all empty. A new kind of
// effect has to be added here or in UaPoolsEmpty, or the tests on cheating, time up and deleting
// the level will not notice one left behind.
bool PoolsEmpty()
{
    return TStorage<TVLFlyText>::mHolder.empty() && TStorage<TFxFlyImage>::mHolder.empty() &&
           TStorage<TFxMoution>::mHolder.empty() && TStorage<TVLMgFxStars>::mHolder.empty() &&
           TStorage<TVLMgFxBonus>::mHolder.empty() && ua_test::UaPoolsEmpty();
}

// Frames(n) runs n level frames of 20 ms, so 50 frames make one second of play. The waiting loops
// are bounded by a frame count, so a wave that never comes ends in a failed check and not in a
// hang.
class UaLevelTest : public LevelGround<UaLevelGame>
{
protected:
    // Waits for the next wave (an object rising) and for every object of it to be up.
    void WaitForWaveUp()
    {
        // A wave that is already rising ends this loop at once, so calling it right after
        // RunToPlay() waits for the first wave and does not miss it. The limit is 1000 frames, or
        // 20 seconds of play.
        for (int i = 0; i < 1000 && CountIn(TVLUaObject::kRising) == 0; ++i)
            Frames(1);
        for (int i = 0; i < 100 && CountIn(TVLUaObject::kRising) != 0; ++i)
            Frames(1);
        // A failed ASSERT returns from this helper only, not from the test that called it, so
        // callers still check the object they go on to use.
        ASSERT_GT(CountIn(TVLUaObject::kUp), 0);
    }
};

TEST_F(UaLevelTest, ReadsTheRecipesAndTheFileOfTheWorldAndLevelOrTheDefault)
{
    EXPECT_EQ(str(ua_test::kTutorialLevelFile), TVLUaLevel::LevelFilePath(2, 2));
    TVLUaLevel& level = Build();
    EXPECT_TRUE(level.HasLevelFile());
    EXPECT_EQ(7, level.GetProductCount());
    // The recipe keeps its three slots in order with 0 as padding, while the needed count and the
    // needed set leave the 0 out: {1, 3, 0} gives a count of 2 and the set {1, 3}.
    EXPECT_EQ((std::array<int, 3>{kBreadForSoup, kSoupClam, 0}), level.GetRecipe()) << "clam_soup";
    EXPECT_EQ(2u, level.GetNeededProductCount());
    EXPECT_EQ((std::set<int>{kBreadForSoup, kSoupClam}), level.GetStillNeeded());
    EXPECT_EQ(kBreadForSoup, Data().GetInt(uakeys::kProductType[0], -1));
    EXPECT_EQ(kSoupClam, Data().GetInt(uakeys::kProductType[1], -1));
    // The default given to GetInt differs from the expected value, here -1 against 0, so a key
    // that was never written cannot pass as the empty slot.
    EXPECT_EQ(0, Data().GetInt(uakeys::kProductType[2], -1));
    EXPECT_EQ(str("bread_for_soup"), Data().GetStr(uakeys::kProductName[0], str()));
    EXPECT_EQ(str("soup_clam"), Data().GetStr(uakeys::kProductName[1], str()));
    EXPECT_EQ(str("empty"), Data().GetStr(uakeys::kProductName[2], str()));
    EXPECT_EQ(str("clam_soup"), Data().GetStr(uakeys::kDish, str()));
    EXPECT_EQ(1, Data().GetInt(uakeys::kLoadProducts, 0));
    EXPECT_EQ(str("mg_ua_msg_start"), Data().GetStr(uakeys::kMsgStart, str()));
    EXPECT_EQ(str("mg_ua_msg_end_fail"), Data().GetStr(uakeys::kMsgEndFail, str()));
    EXPECT_EQ(1, TUserData::GetInstance()->mLevelData.mDishDay1Type);
    ASSERT_EQ(10u, level.GetObjects().size());
    // Object 7 rises straight up by 520 pixels, from y 900 to y 380. Objects 7 and 4 are checked
    // by index because the tutorial points at them by that same index.
    EXPECT_EQ(TVec2(512.0f, 900.0f), level.GetObjects()[7]->GetStartPoint());
    EXPECT_EQ(TVec2(512.0f, 380.0f), level.GetObjects()[7]->GetEndPoint());
    EXPECT_EQ(TVec2(874.0f, 1410.0f), level.GetObjects()[4]->GetFallPoint());
    EXPECT_EQ(0, CountIn(TVLUaObject::kRising));

    // Level 13 has no file of its own.
    SetCurrentLevel(13);
    // Building again replaces the level, so the checks below go through mLevel and no longer
    // through the reference taken from the first Build().
    Build();
    EXPECT_EQ(12u, mLevel->GetObjects().size());
    EXPECT_EQ(str("house_special"), Data().GetStr(uakeys::kDish, str()));
    EXPECT_EQ(3u, mLevel->GetNeededProductCount());
    EXPECT_EQ(5, TUserData::GetInstance()->mLevelData.mDishDay1Type);
}

TEST_F(UaLevelTest, EveryWorldsRecipesHoldTheDefaultDish)
{
    for (unsigned level : {23u, 33u, 43u})
    {
        SetCurrentLevel(level);
        TResourceManager::GetInstance()->EnqueueDirectory("config/minigame_up_in_the_air", true);
        Testing::TDebugCapture capture;
        Build();
        EXPECT_GT(mLevel->GetNeededProductCount(), 0u) << level;
        // There must be strictly more products than the recipe needs, or no unneeded product is
        // left to fill up a wave. The cast keeps the comparison signed on both sides.
        EXPECT_GT(mLevel->GetProductCount(), int(mLevel->GetNeededProductCount())) << level;
        // A level that cannot be played leaves the countdown at once, so still being in it shows
        // that the dish was found. The captured debug text names the cause when it was not.
        EXPECT_EQ(TVLUaLevel::kCountdown, mLevel->GetState()) << level << capture.Text();
    }
}

TEST_F(UaLevelTest, SeededWavesThrowEachRecipeProductOnceAndOnlyUnneededOthers)
{
    TiXmlElement* rules = Rules();
    rules->SetAttribute("level_time", "600");
    // Start and end quantity are equal, so the wave size does not change as time runs. The
    // fraction is cut off and not rounded: 6.9 places 6 products, which are the recipe's 1, 3 and
    // 0 and three unneeded ones, and 5 of them rise.
    rules->SetAttribute("start_object_quantity", "6.9");
    rules->SetAttribute("end_object_quantity", "6.9");
    rules->SetAttribute("combo_timer_coef", "1.5");
    Build();
    RunToPlay(); // the first wave starts with play
    for (int wave = 0; wave < 4; ++wave)
    {
        std::map<int, int> thrown;
        for (const TVLUaObject* object : mLevel->GetObjects())
            if (object->GetState() == TVLUaObject::kRising)
                ++thrown[object->GetType()];
        EXPECT_EQ(5, CountIn(TVLUaObject::kRising)) << "6 placed, one of them the empty slot's 0";
        EXPECT_EQ(1, thrown[kBreadForSoup]) << wave;
        EXPECT_EQ(1, thrown[kSoupClam]) << wave;
        // This asks with count() because operator[] would insert an entry for 0. For the recipe
        // products above, that insertion is harmless: a missing one reads as 0 and fails the
        // comparison with 1.
        EXPECT_EQ(0u, thrown.count(0)) << "the empty slot's product never rises";
        EXPECT_FLOAT_EQ(mLevel->GetShowTime() * 1.5f, Data().GetFloat(uakeys::kComboTime, 0.0f));
        // The wave falls away untouched; the next starts when every object waits again.
        for (int i = 0; i < 100 && CountIn(TVLUaObject::kRising) != 0; ++i)
            Frames(1);
        // The loop before this one has to see the old wave finish rising first. Without it this
        // loop would stop at once on the same wave, and its products would be counted again as the
        // next one.
        for (int i = 0; i < 1000 && CountIn(TVLUaObject::kRising) == 0; ++i)
            Frames(1);
    }
}

TEST_F(UaLevelTest, ARightTapCollectsAndTheSecondCompletesTheSetOfTwo)
{
    // 600 seconds are 30000 frames, far more than the waits below can use up, so the time cannot
    // run out in the middle of the test.
    Rules()->SetAttribute("level_time", "600");
    Build();
    RunToPlay();
    TVLUaObject* first = WaitForTappable(true);
    ASSERT_NE(nullptr, first);
    const int firstType = first->GetType();
    EXPECT_EQ(1, mLevel->OnMouseDown(At(*first)));
    EXPECT_EQ(TVLUaObject::kCollected, first->GetState());
    EXPECT_EQ(1u, mLevel->GetStillNeeded().size());
    EXPECT_EQ(0u, mLevel->GetStillNeeded().count(firstType));
    EXPECT_EQ(1u, TStorage<TVLUaFxCollectImage>::mHolder.size());
    EXPECT_EQ(nullptr, mLevel->GetHoveredObject());

    // The other needed product was thrown in the same wave: tapping it completes the set.
    TVLUaObject* second = WaitForTappable(true);
    ASSERT_NE(nullptr, second);
    mLevel->OnMouseDown(At(*second));
    EXPECT_EQ(1, mLevel->GetSets());
    EXPECT_EQ(1, Data().GetInt(uakeys::kCurrSubs, 0));
    EXPECT_EQ(1, Data().GetInt(uakeys::kRunSubsEffect, 0));
    EXPECT_EQ(0, Data().GetInt(uakeys::kUpdateSubs, -1));
    EXPECT_TRUE(mLevel->IsSetPending());
    // Completing the set turns both objects to vanishing, the one collected earlier as well as the
    // one just tapped. The needed set is refilled within the same tap, before any frame has run.
    EXPECT_EQ(2, CountIn(TVLUaObject::kVanishing));
    EXPECT_EQ(0, CountIn(TVLUaObject::kUp)) << "the other products fall away";
    EXPECT_EQ((std::set<int>{kBreadForSoup, kSoupClam}), mLevel->GetStillNeeded()) << "the same recipe again";

    // The ticket reports every collect flight landed before the next wave may start.
    for (int i = 0; i < 200 && !TStorage<TVLUaFxCollectImage>::mHolder.empty(); ++i)
    {
        Frames(1);
        // The pool is looked at again after the frame because the last flight may have landed in
        // it, and from then on the key may already be 1. Only frames that end with a flight still
        // in the air must read 0.
        if (!TStorage<TVLUaFxCollectImage>::mHolder.empty())
        {
            EXPECT_EQ(0, Data().GetInt(uakeys::kUpdateSubs, -1));
        }
    }
    // One more frame lets the level see the empty pool and report it, in case the last flight went
    // after the level had looked.
    Frames(1);
    EXPECT_EQ(1, Data().GetInt(uakeys::kUpdateSubs, 0));
}

// While the ticket's dish flights run after a set, no wave starts.
TEST_F(UaLevelTest, TheNextWaveWaitsForTheDishFlightsOfACompletedSet)
{
    Rules()->SetAttribute("level_time", "600");
    Build();
    RunToPlay();
    CompleteOneSet();
    // The status panel's side: the ticket empties into the dish.
    new TVLUaFxFlyImage("minigame_up_in_the_air/{world}/products/soup_clam", TVec2(700.0f, 60.0f),
                        TVec2(900.0f, 700.0f), 0.05f, 1.0f, 1.0f, 0.0f);
    int waitedFrames = 0;
    // The image created above entered its pool by itself, and the pool is what holds the next wave
    // back. The loop counts the frames until the image has gone, and more than 25 of them, half a
    // second, must pass for the check below to mean anything.
    for (; waitedFrames < 500 && !TStorage<TVLUaFxFlyImage>::mHolder.empty(); ++waitedFrames)
    {
        Frames(1);
        if (!TStorage<TVLUaFxFlyImage>::mHolder.empty())
        {
            ASSERT_EQ(0, CountIn(TVLUaObject::kRising)) << "frame " << waitedFrames;
        }
    }
    EXPECT_GT(waitedFrames, 25) << "the objects were back long before";
    // The level may notice the empty pool only in the frame after the flight has gone, so it gets
    // two frames to start the wave. The pending set is over once that wave rises.
    Frames(2);
    EXPECT_GT(CountIn(TVLUaObject::kRising), 0);
    EXPECT_FALSE(mLevel->IsSetPending());
}

TEST_F(UaLevelTest, AWrongTapDropsEveryProductInViewAndTheSetKeepsItsProgress)
{
    TiXmlElement* rules = Rules();
    rules->SetAttribute("level_time", "600");
    // Six placed products include three unneeded ones, so the wave has a wrong product to tap
    // besides the two of the recipe.
    rules->SetAttribute("start_object_quantity", "6");
    rules->SetAttribute("end_object_quantity", "6");
    Build();
    RunToPlay();
    WaitForWaveUp();
    TVLUaObject* right = WaitForTappable(true);
    ASSERT_NE(nullptr, right);
    mLevel->OnMouseDown(At(*right));
    // This is a copy, taken after the right tap and before the wrong one. It holds the one product
    // still missing, and both wrong taps below must leave the set equal to it.
    const std::set<int> left = mLevel->GetStillNeeded();
    TVLUaObject* wrong = WaitForTappable(false);
    ASSERT_NE(nullptr, wrong);
    // An object of type 0 carries no product, so tapping one would not test the wrong tap.
    ASSERT_NE(0, wrong->GetType());
    mLevel->OnMouseDown(At(*wrong));
    EXPECT_EQ(0, CountIn(TVLUaObject::kUp));
    EXPECT_EQ(0, CountIn(TVLUaObject::kCollected)) << "the collected one falls back unseen";
    EXPECT_EQ(left, mLevel->GetStillNeeded());
    EXPECT_EQ(0, mLevel->GetSets());

    // Tapping the product already collected in this set, when it comes again, is wrong too.
    TVLUaObject* again = nullptr;
    for (int i = 0; i < 1000 && !again; ++i)
    {
        Frames(1);
        for (TVLUaObject* object : mLevel->GetObjects())
            if (object->GetState() == TVLUaObject::kUp && object->GetType() == right->GetType())
                again = object;
    }
    ASSERT_NE(nullptr, again);
    mLevel->OnMouseDown(At(*again));
    EXPECT_EQ(left, mLevel->GetStillNeeded());
}

TEST_F(UaLevelTest, ATapWhileCountingDownOnARisingProductOrBesideChangesNothing)
{
    Rules()->SetAttribute("level_time", "600");
    Build();
    // This is the end point of object 7, where a product stands once it is up, so it is the
    // countdown and not the place of the tap that makes it do nothing.
    mLevel->OnMouseDown(TPoint{512, 380});
    EXPECT_EQ(TVLUaLevel::kCountdown, mLevel->GetState());
    RunToPlay();
    TVLUaObject* rising = nullptr;
    for (TVLUaObject* object : mLevel->GetObjects())
        if (object->GetState() == TVLUaObject::kRising && object->GetType() != 0)
            rising = object;
    ASSERT_NE(nullptr, rising);
    mLevel->OnMouseDown(At(*rising));
    EXPECT_EQ(TVLUaObject::kRising, rising->GetState());
    // OnMouseDown returns 1 for a tap that hits no product too, just as it does for a catch, so
    // its result does not tell whether anything was caught.
    EXPECT_EQ(0, mLevel->OnMouseDown(TPoint{5, 5}) - 1);
    EXPECT_EQ(2u, mLevel->GetStillNeeded().size());
    EXPECT_TRUE(TStorage<TVLUaFxCollectImage>::mHolder.empty());

    // A still needed product is taken while it falls.
    TVLUaObject* needed = WaitForTappable(true);
    ASSERT_NE(nullptr, needed);
    // StartHide() sends the object down as if its time had passed. The frame after it sets the
    // product moving, so the tap must hit it at its current position on the way down.
    needed->StartHide();
    Frames(1);
    ASSERT_EQ(TVLUaObject::kFalling, needed->GetState());
    mLevel->OnMouseDown(At(*needed));
    EXPECT_EQ(TVLUaObject::kCollected, needed->GetState());
}

// Once the needed products in view are all taken the rest of the wave falls away at once.
TEST_F(UaLevelTest, WithNoNeededProductLeftInViewTheWaveFallsAway)
{
    Rules()->SetAttribute("level_time", "600");
    Rules()->SetAttribute("need_object_type", "clam_soup_white");
    Build();
    RunToPlay();
    WaitForWaveUp();
    // Drop every needed product but one by hand, then take that one.
    TVLUaObject* taken = nullptr;
    // Needed products are counted only while they are in view, so sending all but one down by hand
    // makes the next right tap the last one possible in this wave, although the set is not yet
    // complete.
    for (TVLUaObject* object : mLevel->GetObjects())
        if (object->GetState() == TVLUaObject::kUp && mLevel->GetStillNeeded().count(object->GetType()) != 0)
        {
            if (!taken)
                taken = object;
            else
                object->StartHide();
        }
    ASSERT_NE(nullptr, taken);
    mLevel->OnMouseDown(At(*taken));
    EXPECT_EQ(0, CountIn(TVLUaObject::kUp));
    // The tapped object stays collected because the set is still open. Had the tap completed the
    // set, the object would be vanishing instead.
    EXPECT_EQ(1, CountIn(TVLUaObject::kCollected));
}

TEST_F(UaLevelTest, AComboBonusAddsTimeAtOnceAndTheBarGrowsWhenTheHeartLands)
{
    TiXmlElement* rules = Rules();
    rules->SetAttribute("level_time", "100");
    rules->SetAttribute("combo_bonus_coef", "2");
    Build();
    const TSpritePtr& bar = mLevel->GetTimeBar();
    bar->SetTexture(fx::Texture("minigame_flip_the_plate/timer")); // a picture of known width
    RunToPlay();
    // With 100 seconds on the clock about 98 are left now. A full bar could not grow, and the last
    // check of this test needs it to.
    Frames(100); // two seconds gone: room on the bar for the bonus
    Data().SetFloat(uakeys::kBonusBeginX, 300.0f);
    Data().SetFloat(uakeys::kBonusBeginY, 60.0f);
    // The flag comes after the start point because the level takes the bonus in the first frame
    // that sees the flag, and the heart sets off from that point. The level clears the flag as it
    // takes it, so one combo pays once.
    Data().SetInt(uakeys::kComboBonus, 1); // the panel: the combo survived the set
    const float timeLeft = mLevel->GetTimeLeft();
    const float bonus = mLevel->GetShowTime() * 2.0f;
    Frames(1);
    EXPECT_EQ(0, Data().GetInt(uakeys::kComboBonus, -1));
    // The time left gains the whole bonus in the same frame that takes 0.02 seconds off. With a
    // show time of 0.5, for example, the bonus is 1 second, and 98 becomes 98.98.
    EXPECT_NEAR(timeLeft - 0.02f + bonus, mLevel->GetTimeLeft(), 0.001f);
    EXPECT_NEAR(bonus, Data().GetFloat(uakeys::kCurrTimeBonus, 0.0f), 0.001f);
    ASSERT_EQ(1u, TStorage<TVLMgFxBonus>::mHolder.size()) << "a heart carries the seconds";
    const int fullWidth = int(bar->GetTexture()->GetWidth());
    const int widthBefore = bar->mDrawSpec.mSrcRect.right;
    // The bar shows the time left without the seconds still in flight, which kCurrTimeBonus holds.
    // A picture 200 pixels wide with 97.98 of 100 seconds shows 195.96 pixels, so the tolerance of
    // one pixel covers the cut to a whole number.
    EXPECT_NEAR(float(fullWidth) * (timeLeft - 0.02f) / 100.0f, float(widthBefore), 1.0f)
        << "the bonus is not shown while it flies";
    for (int i = 0; i < 500 && !TStorage<TVLMgFxBonus>::mHolder.empty(); ++i)
        Frames(1);
    Frames(1);
    EXPECT_FLOAT_EQ(0.0f, Data().GetFloat(uakeys::kCurrTimeBonus, -1.0f));
    // The clock runs on while the heart flies, so the bar ends up wider only because the bonus is
    // worth more seconds than the flight took. A smaller combo_bonus_coef or a slower heart could
    // break this check.
    EXPECT_GT(bar->mDrawSpec.mSrcRect.right, widthBefore);
}

TEST_F(UaLevelTest, TimeUpHandsTheSetsToTheNextLevelOnceTheTextIsGone)
{
    // Four seconds are 200 frames. That has to be enough for CompleteOneSet() to catch both
    // products, and it keeps the wait for the end of play short.
    Rules()->SetAttribute("level_time", "4");
    Build();
    RunToPlay();
    CompleteOneSet();
    for (int i = 0; i < 1000 && mLevel->GetState() == TVLUaLevel::kPlay; ++i)
        Frames(1);
    ASSERT_EQ(TVLUaLevel::kTimeUp, mLevel->GetState());
    EXPECT_FLOAT_EQ(0.0f, mLevel->GetTimeLeft());
    EXPECT_TRUE(mLevel->GetTimeWarning()->IsStopped());
    // This has to be an ASSERT because the next check dereferences the first entry of the pool.
    ASSERT_EQ(1u, TStorage<TVLFlyText>::mHolder.size()) << "the time-is-up text";
    EXPECT_NEAR(512, Testing::DrawnTextCentreX(**TStorage<TVLFlyText>::mHolder.begin()), 12)
        << "in the screen's middle";
    EXPECT_FALSE(mLevel->Finished());

    // Nothing is caught any more, though products may still be in the air.
    for (TVLUaObject* object : mLevel->GetObjects())
        if (object->GetState() == TVLUaObject::kUp || object->GetState() == TVLUaObject::kFalling)
        {
            mLevel->OnMouseDown(At(*object));
            EXPECT_NE(TVLUaObject::kCollected, object->GetState());
        }

    for (int i = 0; i < 1000 && mLevel->GetState() != TVLUaLevel::kDone; ++i)
        Frames(1);
    ASSERT_EQ(TVLUaLevel::kDone, mLevel->GetState());
    EXPECT_TRUE(TStorage<TVLFlyText>::mHolder.empty());
    EXPECT_EQ(1, TUserData::GetInstance()->mLevelData.mDishDay1Count);
    // Being done is not yet being finished: the level waits for the effects still running, so the
    // pools must be empty once Finished() is true.
    for (int i = 0; i < 1000 && !mLevel->Finished(); ++i)
        Frames(1);
    EXPECT_TRUE(mLevel->Finished());
    EXPECT_TRUE(PoolsEmpty());
    // The game's end record, once: its dishes and how long its clock ran (the level's 4 s and any
    // time a combo won).
    const auto end = EndRecord("MinigameUpInTheAirEnd");
    EXPECT_EQ(1u, end.count);
    EXPECT_EQ(1, end.dishes);
    // The lower bound is the level's own 4 seconds. The upper one leaves room for combo time,
    // which varies with the show time, and still catches a clock that was never stopped.
    EXPECT_GE(end.milliseconds, 4000);
    EXPECT_LT(end.milliseconds, 30000);
}

TEST_F(UaLevelTest, AFrameWithoutTimeMovesNothing)
{
    Rules()->SetAttribute("level_time", "600");
    Build();
    RunToPlay();
    CompleteOneSet();
    Data().SetInt(uakeys::kComboBonus, 1);
    std::vector<TVec2> positions;
    for (const TVLUaObject* object : mLevel->GetObjects())
        positions.push_back(object->GetPosition());
    const float timeLeft = mLevel->GetTimeLeft();
    const size_t flights = TStorage<TVLUaFxCollectImage>::mHolder.size();
    // Reading the first entry needs a flight in the pool. The last tap of CompleteOneSet() has
    // just started one, and no frame may run in between that could land it.
    const TVec2 flightAt = (*TStorage<TVLUaFxCollectImage>::mHolder.begin())->GetFlight().GetPosition();
    // Each round gives the clock a full frame but hands the level 0 seconds, so an effect that
    // measured time by itself would show up as a changed position below.
    for (int i = 0; i < 20; ++i)
        ClockFrame(kLevelFrameMs, [&](float) { mLevel->Update(0.0f); });
    EXPECT_FLOAT_EQ(timeLeft, mLevel->GetTimeLeft());
    EXPECT_EQ(1, Data().GetInt(uakeys::kComboBonus, 0)) << "no bonus taken";
    EXPECT_TRUE(TStorage<TVLMgFxBonus>::mHolder.empty());
    EXPECT_EQ(flights, TStorage<TVLUaFxCollectImage>::mHolder.size());
    EXPECT_EQ(flightAt, (*TStorage<TVLUaFxCollectImage>::mHolder.begin())->GetFlight().GetPosition());
    for (size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(positions[i], mLevel->GetObjects()[i]->GetPosition()) << i;
}

TEST_F(UaLevelTest, CheatContinueEndsPlayAtOnceWithEveryEffectGone)
{
    Rules()->SetAttribute("level_time", "600");
    Build();
    RunToPlay();
    CompleteOneSet();
    ASSERT_FALSE(TStorage<TVLUaFxCollectImage>::mHolder.empty());
    // The number replaces the sets made so far and is not added to them: after one completed set
    // the counter reads 4, not 5. All checks below hold without another frame.
    mLevel->CheatContinue(4);
    EXPECT_EQ(TVLUaLevel::kDone, mLevel->GetState());
    EXPECT_TRUE(PoolsEmpty());
    EXPECT_TRUE(mLevel->Finished());
    EXPECT_EQ(4, Data().GetInt(uakeys::kCurrSubs, 0));
    EXPECT_EQ(0, Data().GetInt(uakeys::kCollectedProduct, -1)) << "the flights cut short fill no slot";
}

// A replay builds a new level: nothing of the old play may resume in it, and it has one time bar.
TEST_F(UaLevelTest, DeletingTheLevelEmptiesEveryPoolAndTheReplayStartsAfresh)
{
    Rules()->SetAttribute("level_time", "600");
    Build();
    RunToPlay();
    CompleteOneSet();
    Data().SetFloat(uakeys::kBonusBeginX, 300.0f);
    Data().SetFloat(uakeys::kBonusBeginY, 60.0f);
    Data().SetInt(uakeys::kComboBonus, 1);
    // The bonus is only taken inside a frame, so this one is needed to put a heart in the air
    // before the level is deleted.
    Frames(1);
    new TVLUaFxFlyImage("minigame_up_in_the_air/{world}/products/soup_clam", TVec2(700.0f, 60.0f),
                        TVec2(900.0f, 700.0f), 0.05f, 1.0f, 1.0f, 0.0f);
    new TVLUaFxFallImage("minigame_up_in_the_air/{world}/products/soup_clam", TVec2(700.0f, 60.0f),
                         TVec2(700.0f, 900.0f), 600.0f, 2000.0f);
    new TVLFlyText(5000, "left over", TVec2(100, 100), "config/curves/fx_mg_end_text.xml", TVec2(800, 200));
    // These three make sure that there is something to clear, since the check after the deletion
    // would pass trivially on pools that were empty all along.
    ASSERT_FALSE(TStorage<TVLMgFxBonus>::mHolder.empty());
    ASSERT_FALSE(TStorage<TVLUaFxCollectImage>::mHolder.empty());
    ASSERT_FALSE(TStorage<TVLMgFxStars>::mHolder.empty());
    // Keeping a copy of the pointer gives the search below the old bar to look for after the level
    // that made it has gone.
    const TSpritePtr oldBar = mLevel->GetTimeBarBack();
    mLevel.reset();
    EXPECT_TRUE(PoolsEmpty());
    const std::vector<TSpritePtr>& overlay = TSpriteHolder::GetInstance()->GetSprites();
    EXPECT_EQ(overlay.end(), std::find(overlay.begin(), overlay.end(), oldBar)) << "the old time bar has gone";

    Build();
    EXPECT_EQ(0, Data().GetInt(uakeys::kCurrSubs, -1));
    EXPECT_FLOAT_EQ(0.0f, Data().GetFloat(uakeys::kCurrTimeBonus, -1.0f));
    RunToPlay();
    // One second of the new play gives a leftover flight time to land. It would show by writing
    // its product into the slot key, and a leftover heart would show in the time bonus checked
    // after the loop.
    for (int i = 0; i < 50; ++i)
    {
        Frames(1);
        ASSERT_EQ(0, Data().GetInt(uakeys::kCollectedProduct, -1));
    }
    EXPECT_FLOAT_EQ(0.0f, Data().GetFloat(uakeys::kCurrTimeBonus, -1.0f));
}

// The tutorial's first two taps: step 1 throws the recipe's second product on object 7, step 2
// its first on object 4; the step holds the clock and only the pointed object takes the tap.
// Step 3 holds the waves until it is shown and ended.
TEST_F(UaLevelTest, TutorialPointsAtObjectsSevenThenFourThenHoldsTheWaves)
{
    StartTutorial();
    Rules()->SetAttribute("level_time", "600");
    Build();
    for (int i = 0; i < 2000 && mTutorial->GetCurrentStep() == kUaIntroIngredients; ++i)
        Frames(1);
    EXPECT_EQ(TVLUaLevel::kCountdown, mLevel->GetState()) << "the introduction holds the countdown";
    RunToPlay();
    const std::vector<TVLUaObject*>& objects = mLevel->GetObjects();
    // Both arrays are read with step - 1, because step 0 is the introduction: step 1 means object
    // 7 with product 3, and step 2 means object 4 with product 1.
    const size_t pointed[2] = {7, 4};
    const int product[2] = {kSoupClam, kBreadForSoup};
    for (unsigned step = kUaCollectPlate1; step <= kUaCollectPlate2; ++step)
    {
        ASSERT_EQ(step, mTutorial->GetCurrentStep());
        TVLUaObject* target = objects[pointed[step - 1]];
        for (int i = 0; i < 500 && target->GetState() != TVLUaObject::kRising; ++i)
            Frames(1);
        ASSERT_EQ(TVLUaObject::kRising, target->GetState()) << "step " << step;
        EXPECT_EQ(product[step - 1], target->GetType());
        // In step 1 both products are still needed but only one may be thrown. In step 2 only the
        // other one is left, so the count is 1 both times.
        EXPECT_EQ(1, std::count_if(objects.begin(), objects.end(),
                                   [&](const TVLUaObject* object) {
                                       return object->GetState() == TVLUaObject::kRising &&
                                              mLevel->GetStillNeeded().count(object->GetType()) != 0;
                                   }))
            << "one needed product a step";
        if (step == kUaCollectPlate1)
        {
            EXPECT_NE(TVLUaObject::kRising, objects[9]->GetState()) << "other products keep off object 9";
        }

        for (int i = 0; i < 100 && !mTutorial->LockedObjects(); ++i)
            Frames(1);
        ASSERT_TRUE(mTutorial->LockedObjects());
        EXPECT_EQ(target, mLevel->GetTutorialTarget());
        const float timeLeft = mLevel->GetTimeLeft();
        // Five frames would take 0.1 seconds off a running clock.
        Frames(5);
        EXPECT_FLOAT_EQ(timeLeft, mLevel->GetTimeLeft()) << "the step holds the game clock";
        for (TVLUaObject* object : objects)
            if (object != target && object->GetState() == TVLUaObject::kUp)
            {
                mLevel->OnMouseDown(At(*object));
                EXPECT_EQ(TVLUaObject::kUp, object->GetState()) << "only the pointed object";
            }
        mLevel->OnMouseDown(At(*target));
        // The same tap leads to different states: the first product waits as collected for the
        // rest of the set, while the second completes the set and makes its object vanish.
        EXPECT_EQ(step == kUaCollectPlate1 ? TVLUaObject::kCollected : TVLUaObject::kVanishing, target->GetState())
            << "the second tap completes the set";
        EXPECT_EQ(nullptr, mLevel->GetTutorialTarget());
    }
    EXPECT_EQ(1, Data().GetInt(uakeys::kCurrSubs, 0)) << "the two taps make the first set";
    ASSERT_EQ(unsigned(kUaCollectComplete), mTutorial->GetCurrentStep());
    Frames(200);
    EXPECT_EQ(0, CountIn(TVLUaObject::kRising) + CountIn(TVLUaObject::kUp)) << "step 3 holds the waves";

    // The status panel starts the step when its counter shows the set; its end lets the waves go.
    mTutorial->ResumeIf(kUaCollectComplete);
    for (int i = 0; i < 1000 && mTutorial->GetCurrentStep() == kUaCollectComplete; ++i)
        Frames(1);
    Frames(5);
    // By now the wave may still be rising or already be up, so both states count.
    EXPECT_GT(CountIn(TVLUaObject::kRising) + CountIn(TVLUaObject::kUp), 0);
}

// Data that cannot be played ends play at once with a debug line; the screen then shows the
// result panel (or skips the game when there is no level file at all). None of them hangs.
TEST_F(UaLevelTest, UnplayableDataEndsPlayWithADebugLine)
{
    struct TCase
    {
        const char* name;
        std::map<std::string, std::string> attributes;
        const char* dropChild;
        bool dropProducts;
        // A piece of the debug line that the case must cause. It ties the end of play to the
        // intended fault in the data and not to another one.
        const char* line;
    };
    const TCase cases[] = {
        {"no time", {{"level_time", "0"}}, nullptr, false, "\"level_time\""},
        {"no start points", {}, "start_points", false, "no object points"},
        {"no end points", {}, "end_points", false, "no object points"},
        {"unknown dish", {{"need_object_type", "nothing_like_it"}}, nullptr, false, "no recipe with products"},
        {"no products", {}, nullptr, true, "lists no products"},
    };
    for (const TCase& c : cases)
    {
        TiXmlElement* rules = FreshRules(c.attributes);
        if (c.dropChild)
            rules->RemoveChild(rules->FirstChildElement(c.dropChild));
        if (c.dropProducts)
        {
            // This edits the document that the resource manager hands out, which is the one the
            // level reads its products from, so the change has to be made before the level is
            // built.
            TiXmlElement* root = TResourceManager::GetInstance()->GetXml(ua_test::kRecipesFile)->FirstChildElement();
            root->RemoveChild(root->FirstChildElement("products"));
        }
        ExpectUnplayable(c.name, c.line);
        EXPECT_EQ(0, Data().GetInt(uakeys::kCurrSubs, -1)) << c.name;
    }
}

TEST_F(UaLevelTest, WavesTheDataCannotFillAreCutShort)
{
    struct TCase
    {
        const char* name;
        const char* quantity;
        bool onlyRecipeProducts;
        const char* line;
        // With 50 products asked for, all ten objects rise and the rest are dropped. With only the
        // recipe's products left, two rise although 6 are asked for. With 1 asked for, the two
        // needed products still rise, since the recipe goes before the quantity.
        int rising;
    };
    const TCase cases[] = {
        // The empty slot's 0 leaves its object idle, and the next product takes it.
        {"more products than objects", "50", false, "no idle object is left", 10},
        {"every product needed", "6", true, "every product is needed", 2},
        {"fewer products due than the recipe has", "1", false, "fewer products than the recipe has", 2},
    };
    for (const TCase& c : cases)
    {
        // Drops the changes of the case before. Otherwise the last case would run without the five
        // products that the second one removed.
        TResourceManager::GetInstance()->ReloadConfig();
        TiXmlElement* rules = Rules();
        rules->SetAttribute("level_time", "600");
        rules->SetAttribute("start_object_quantity", c.quantity);
        rules->SetAttribute("end_object_quantity", c.quantity);
        if (c.onlyRecipeProducts)
        {
            TiXmlElement* products = TResourceManager::GetInstance()
                                         ->GetXml(ua_test::kRecipesFile)
                                         ->FirstChildElement()
                                         ->FirstChildElement("products");
            // Five of the seven products go, which leaves just the two that the recipe needs.
            for (const char* name : {"bread_for_meat", "soup_tomato", "cutlet", "souse_white", "souse_red"})
                products->RemoveChild(products->FirstChildElement(name));
        }
        Testing::TDebugCapture capture;
        Build();
        RunToPlay();
        EXPECT_TRUE(capture.Contains(c.line)) << c.name << ": " << capture.Text();
        EXPECT_EQ(c.rising, CountIn(TVLUaObject::kRising)) << c.name;
        // A wave cut short must still let the player complete a set, and play has to go on two
        // seconds later.
        CompleteOneSet();
        Frames(100);
        EXPECT_EQ(TVLUaLevel::kPlay, mLevel->GetState()) << c.name;
    }
}

// A tutorial level without objects 4 and 7 still plays: the pointed products rise on drawn
// objects, and the hint goes with them.
TEST_F(UaLevelTest, TutorialWithoutItsObjectsPointsAtDrawnOnes)
{
    StartTutorial();
    Rules()->SetAttribute("level_time", "600");
    TiXmlElement* ends = Rules()->FirstChildElement("end_points");
    // Attributes are taken off from the back until p3y is the last one, which leaves the end
    // points p0 to p3. The start points stay as they are, so the level makes only as many objects
    // as have both points, here four, with neither index 4 nor 7. The loop relies on p3y being in
    // the file.
    while (std::string(ends->LastAttribute()->Name()) != "p3y")
        ends->RemoveAttribute(str(ends->LastAttribute()->Name()));
    Testing::TDebugCapture capture;
    Build();
    ASSERT_EQ(4u, mLevel->GetObjects().size());
    mTutorial->SkipStep(false); // past the introduction
    RunToPlay();
    EXPECT_TRUE(capture.Contains("objects 7 and 4")) << capture.Text();
    for (int i = 0; i < 500 && !mTutorial->LockedObjects(); ++i)
        Frames(1);
    ASSERT_NE(nullptr, mLevel->GetTutorialTarget());
    // Only the object changes. Step 1 still throws the recipe's second product, and a tap on it
    // moves the tutorial to the next step without waiting for a frame.
    EXPECT_EQ(kSoupClam, mLevel->GetTutorialTarget()->GetType());
    mLevel->OnMouseDown(At(*mLevel->GetTutorialTarget()));
    EXPECT_EQ(unsigned(kUaCollectPlate2), mTutorial->GetCurrentStep());
}

} // namespace
} // namespace minigame_test
