// The pirate ship's day-dish, complex-dish, sauce, senior and shop lessons on a real level: each
// steps through its frames as the level answers, the complex dish's reading frame ends only when
// skipped, the shop runs through on its timers without an upgrade list, and every lesson leaves
// the level released.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "pirateship/play/tutorial_complex_dish.h"
#include "pirateship/play/tutorial_day_dish.h"
#include "support/debug_capture.h"
#include "pirateship/play/tutorial_sauce.h"
#include "pirateship/play/tutorial_senior.h"
#include "pirateship/play/tutorial_shop.h"
#include "pirateship/play/tutorialcollection.h"
#include "pirateship/sim/dishdayst.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "progress/datacontainer.h"
#include "progress/leveldata.h"
#include "ps_play/level_guests.h"
#include "ps_play/tutorial_fixture.h"
#include "shell/utils.h"
#include "support/ps_level_fixture.h"

using namespace VT51;

namespace {

using ps_test::kLateGuests;
using ps_test::kWaitingForFood;

// Runs single lessons against a real level and checks which frame they reach, what they lock and
// which step records they write. A test builds the level, starts a lesson on it and then
// alternates between changing the level (a party arrives, a dish is ordered, the heroine's hands
// fill) and stepping time in frames of 100 ms. The lesson reads the level on each step and moves
// on by a condition or a timer. OnEnd must then leave no object locked, no station guarded and the
// clock running, even when the lesson is cut short.
class PSFeatureLessonTest : public ps_test::PSTutorialLevelTest
{
protected:
    void TearDown() override
    {
        // The lesson was handed a pointer to the level, so it is destroyed before the base class
        // tears its own state down.
        mTutorial.reset();
        PSTutorialLevelTest::TearDown();
    }

    // A level with the late guests, both main stations, their raw supplies and a dish-of-the-day
    // counter.
    TPSLevel& BuildKitchen()
    {
        // The upgrades go in before Build, because the stations, supplies and day-dish counter of
        // the new level depend on them.
        TLevelData& upgrades = Upgrades();
        upgrades.mUpgGarnishSt1 = upgrades.mUpgMeatSt1 = 1;
        upgrades.mUpgGarnishProd1 = upgrades.mUpgMeatProd1 = 1;
        upgrades.mDishDay1Type = 20100;
        upgrades.mDishDay1Count = 2;
        std::string level = ps_test::ThreePlaces();
        // The guests are inserted just before the closing tag, so they become children of the
        // level element. The text must contain that tag, otherwise rfind gives npos and insert
        // throws.
        level.insert(level.rfind("</level1>"), kLateGuests);
        return Build(level);
    }

    // The lesson of that class, started on the level (or on none) with "framescount" frames.
    template <class TLesson>
    TPSTutorial& Start(int framesCount, TPSLevel* level)
    {
        // The element is a member so that it lives as long as the lesson that was initialised from
        // it.
        mElement = std::make_unique<TiXmlElement>("lesson");
        mElement->SetAttribute("framescount", framesCount);
        mTutorial = std::make_unique<TLesson>();
        mTutorial->Init(mElement.get());
        // The level is set before OnStart because starting already acts on it, for example by
        // freezing its clock or locking its counter. The shop is started with a null level.
        mTutorial->SetLevel(level);
        mTutorial->OnStart();
        return *mTutorial;
    }

    // Frames of 100 ms: the scene clocks move on, then the lesson's step.
    void Steps(int count)
    {
        for (int step = 0; step < count; ++step)
            Frame(100, [&](float) {
                // Timers move before the lesson does, so a timer that ends in this step is already
                // seen by Process. The step does not call the level's Update itself; Order does
                // that where a cloud has to come up.
                TUtils::GetInstance()->UpdateTimers();
                mTutorial->Process();
            });
    }
    // Steps until the frame changes (at most the given seconds); the seconds it took.
    float StepsUntilNextFrame(float limit)
    {
        const int frame = mTutorial->GetFrame();
        float seconds = 0.0f;
        // If the frame does not change, the loop stops at the limit and returns about that value,
        // so the caller's tolerance check fails instead of the test hanging. The sum of 0.1 steps
        // is inexact, hence the comparisons with EXPECT_NEAR.
        while (mTutorial->GetFrame() == frame && seconds < limit)
        {
            Steps(1);
            seconds += 0.1f;
        }
        return seconds;
    }

    // A guest seated at the first table orders the dish; the level runs until the order's cloud
    // has come up.
    void Order(int dish)
    {
        Seat(1, kWaitingForFood, 0, dish).MakeOrder();
        // The level gets at most 40 * 0.05 = 2 seconds for the cloud to come up. The assertion
        // after the loop leaves only this helper, so the calling test continues.
        for (int frame = 0; frame < 40 && !Level().IsItemOrdered(dish); ++frame)
            Level().Update(0.05f);
        ASSERT_TRUE(Level().IsItemOrdered(dish));
    }

    // A null object counts as unlocked, so an expected lock fails when the object does not exist.
    bool Locked(TPSGameObject* object) const { return object && object->mLocked; }
    bool AnythingLocked() const
    {
        for (TPSGameObject* object : Level().GetObjects())
            if (object->mLocked)
                return true;
        return false;
    }
    bool StationGuarded() const
    {
        // Either guard on either station counts, and a station the level does not have is skipped.
        for (TPSMainSt* station : {Level().GetLeftSt(1), Level().GetRightSt(1)})
            if (station && (station->IsDenyOverCook() || station->IsDenyLoseHeart()))
                return true;
        return false;
    }
    // The default of -1 tells a missing key from a stored 0.
    static int ContainerInt(const char* key) { return TDataContainer::GetInstance()->GetInt(key, -1); }

    std::unique_ptr<TiXmlElement> mElement;
    std::unique_ptr<TPSTutorial> mTutorial;
};

// Whatever a lesson may have locked, protected or frozen on its way, its end releases.
TEST_F(PSFeatureLessonTest, EveryLessonEndsWithTheLevelReleased)
{
    struct TCase
    {
        const char* name;
        // What the lesson's own frames may leave set, beyond its start's locks.
        std::function<void(TPSLevel&)> midLesson;
    };
    // All four lessons get these two settings, and each case adds its own on top.
    const auto lockLine = [](TPSLevel& level) {
        level.SetLockCustomerQueue(true);
        level.SetCustomersDenyDecreaseMood(true);
    };
    const TCase cases[] = {
        {"day_dish",
         [&](TPSLevel& level) {
             lockLine(level);
             level.SetLockCustomerPlaces(true, 4);
         }},
        {"complex_dish",
         [&](TPSLevel& level) {
             lockLine(level);
             level.SetLockCustomerPlaces(true, 3);
             level.SetLeftStDenyLoseHeart(true);
             level.SetRightStDenyLoseHeart(true);
         }},
        {"sauce",
         [&](TPSLevel& level) {
             lockLine(level);
             level.SetTimeFrozen(true);
         }},
        {"senior",
         [&](TPSLevel& level) {
             lockLine(level);
             level.SetLockCustomersInQueue(true, 1);
         }},
    };
    TPSTutorialCollection lessons;
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TPSLevel& level = BuildKitchen();
        TPSTutorial* lesson = lessons.GetTutorial(c.name);
        ASSERT_NE(nullptr, lesson);
        lesson->SetLevel(&level);
        lesson->OnStart();
        // The start switches the counting of wrong clicks on and the end must switch it off again,
        // so the value is checked on both sides.
        EXPECT_EQ(1, ContainerInt("count_wrong_clicks"));
        level.ForceNextCustomer(1);
        // Process is called without moving the timers, which is enough to let the lesson react to
        // the waiting party.
        for (int step = 0; step < 5; ++step)
            lesson->Process();
        // The settings are made by hand, so OnEnd is tested against them without playing each
        // lesson through to the frame that would make them.
        c.midLesson(level);
        lesson->OnEnd();
        EXPECT_FALSE(AnythingLocked());
        EXPECT_FALSE(StationGuarded());
        EXPECT_FALSE(level.IsTimeFrozen());
        EXPECT_EQ(0, ContainerInt("count_wrong_clicks"));
        // The level is dropped at the end of each pass, so the next lesson starts on a fresh one
        // and no lock carries over.
        DeleteLevel();
    }
}

TEST_F(PSFeatureLessonTest, TheComplexDishsReadingFrameEndsOnlyWhenSkipped)
{
    TPSLevel& level = BuildKitchen();
    TPSTutorial& lesson = Start<TPSTutorial_ComplexDish>(15, &level);
    EXPECT_TRUE(level.IsTimeFrozen());
    EXPECT_TRUE(level.GetLeftSt(1)->IsDenyOverCook());
    EXPECT_TRUE(level.GetRightSt(1)->IsDenyOverCook());

    level.ForceNextCustomer(1);
    Steps(1);
    ASSERT_EQ(1, lesson.GetFrame()) << "a party waits";
    EXPECT_TRUE(Locked(level.GetQueue()));
    // The order both seats the guest and shows the dish, so two conditions hold at once. The
    // lesson still moves one frame per step, from 1 to 2 and then to 3.
    Order(11100);
    Steps(1);
    ASSERT_EQ(2, lesson.GetFrame()) << "a guest sits";
    Steps(1);
    ASSERT_EQ(3, lesson.GetFrame()) << "the guest orders the dish";

    Steps(100); // 10 s, twice the frame's timer
    EXPECT_EQ(3, lesson.GetFrame());
    EXPECT_TRUE(Locked(level.GetRawLeft(1)));
    EXPECT_TRUE(RecordedSteps().empty());
    // The skip changes the frame at once, with no step in between. Leaving the reading frame also
    // writes the first record and unlocks the left raw supply.
    lesson.SkipFrame();
    EXPECT_EQ(4, lesson.GetFrame());
    EXPECT_EQ((std::vector<int>{1}), RecordedSteps());
    EXPECT_FALSE(Locked(level.GetRawLeft(1))) << "the rice is the first thing to take";

    // The heroine's hands fill and empty: one supply or station opens at a time. Locks of the
    // left and right raw supplies and the left and right stations; the stations that no longer
    // time out.
    const struct
    {
        // Zero means an empty hand. The single U moves along the lock string: the right supply
        // opens when one hand is full, the left station when both are, and the right station when
        // one has been emptied. With both hands empty everything is locked. Each station becomes
        // guarded in the row where it opens and stays so, and each row adds one record.
        int right, left; // items in the heroine's hands
        int frame;
        const char* locks;
        bool leftGuarded, rightGuarded;
        std::vector<int> records;
    } kHands[] = {
        {3, 0, 5, "LULL", false, false, {1, 2}},
        {3, 3, 6, "LLUL", false, true, {1, 2, 3}},
        {3, 0, 7, "LLLU", true, true, {1, 2, 3, 4}},
        {0, 0, 8, "LLLL", true, true, {1, 2, 3, 4, 5}},
    };
    TPSKetta& heroine = *level.GetKetta();
    for (const auto& c : kHands)
    {
        SCOPED_TRACE(c.frame);
        // Both hands are set in every row, so an item from the row before cannot linger.
        heroine.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo{.code = c.right});
        heroine.GetHand(TPSKetta::kLeft)->SetItem(TPSItemInfo{.code = c.left});
        Steps(1);
        EXPECT_EQ(c.frame, lesson.GetFrame());
        std::string locks;
        for (TPSGameObject* object : std::initializer_list<TPSGameObject*>{level.GetRawLeft(1), level.GetRawRight(1),
                                                                           level.GetLeftSt(1), level.GetRightSt(1)})
            locks += Locked(object) ? 'L' : 'U';
        EXPECT_EQ(c.locks, locks);
        EXPECT_EQ(c.leftGuarded, level.GetLeftSt(1)->IsDenyLoseHeart());
        EXPECT_EQ(c.rightGuarded, level.GetRightSt(1)->IsDenyLoseHeart());
        EXPECT_EQ(c.records, RecordedSteps());
    }
    Steps(10);
    EXPECT_EQ(8, lesson.GetFrame()) << "waits for the left station's request";

    // The lesson is ended at frame 8 of 15, so the release must not depend on having reached the
    // last frame.
    lesson.OnEnd();
    EXPECT_FALSE(AnythingLocked());
    EXPECT_FALSE(StationGuarded());
    EXPECT_FALSE(level.IsTimeFrozen());
}

TEST_F(PSFeatureLessonTest, TheShopWithoutAnUpgradeListRunsThroughOnItsTimers)
{
    TPSTutorial& lesson = Start<TPSTutorial_Shop>(10, nullptr);
    Steps(1);
    EXPECT_EQ(1, lesson.GetFrame()) << "the start passes at once";
    // Hints 1 to 6 last 5 s each; the purchase and the pause after it pass at once without a
    // list; hints 9 and 10 last 5 s each again.
    for (int frame = 1; frame <= 6; ++frame)
    {
        SCOPED_TRACE(frame);
        // A 5 second timer shows up as about 5.1, since the count includes the step in which the
        // lesson moves on.
        EXPECT_NEAR(5.1f, StepsUntilNextFrame(60.0f), 0.15f);
    }
    EXPECT_EQ(7, lesson.GetFrame());
    // Frames 7 and 8 take one step each without a list, which leads straight to 9.
    Steps(2);
    EXPECT_EQ(9, lesson.GetFrame());
    EXPECT_NEAR(5.1f, StepsUntilNextFrame(60.0f), 0.25f);
    EXPECT_NEAR(5.1f, StepsUntilNextFrame(60.0f), 0.15f);
    // With 10 frames the lesson is over once the frame number passes 10, and it then stays at 11.
    EXPECT_TRUE(lesson.IsOver());
    Steps(100);
    EXPECT_EQ(11, lesson.GetFrame()) << "nothing happens past the end";
    EXPECT_TRUE(RecordedSteps().empty()) << "the shop writes no records";
    lesson.OnEnd();
}

TEST_F(PSFeatureLessonTest, TheSeniorLessonHoldsTheFirstPartyWhileTheClockRuns)
{
    TPSLevel& level = BuildKitchen();
    TPSTutorial& lesson = Start<TPSTutorial_Senior>(3, &level);
    EXPECT_FALSE(Locked(level.GetQueue()));
    Steps(5);
    EXPECT_EQ(0, lesson.GetFrame()) << "waits for a party";

    level.ForceNextCustomer(1);
    Steps(1);
    ASSERT_EQ(1, lesson.GetFrame());
    EXPECT_TRUE(Locked(level.GetQueue()));
    EXPECT_FALSE(level.IsTimeFrozen());
    for (int hint = 1; hint <= 3; ++hint)
    {
        SCOPED_TRACE(hint);
        EXPECT_NEAR(7.1f, StepsUntilNextFrame(30.0f), 0.15f);
        // The hint has just lasted about 7 seconds, yet the frame time is still zero, so the
        // duration comes from a timer and not from this value.
        EXPECT_EQ(0.0f, lesson.GetFrameTime()) << "the senior lesson counts no frame time";
    }
    EXPECT_TRUE(lesson.IsOver());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), RecordedSteps());

    lesson.OnEnd();
    EXPECT_FALSE(AnythingLocked());
    EXPECT_FALSE(level.IsTimeFrozen());
}

TEST_F(PSFeatureLessonTest, TheDayDishLessonOpensTheCounterForItsOrder)
{
    TPSLevel& level = BuildKitchen();
    TPSTutorial& lesson = Start<TPSTutorial_DayDish>(3, &level);
    EXPECT_TRUE(level.IsTimeFrozen());
    EXPECT_TRUE(Locked(level.GetDishDaySt()));

    // Frame 0 ends on its own after a second, and the lesson itself lets the guest in. The test
    // makes no ForceNextCustomer call here.
    EXPECT_NEAR(1.0f, StepsUntilNextFrame(10.0f), 0.15f);
    EXPECT_FALSE(level.GetQueue()->EmptyQueue()) << "one guest is let in";
    EXPECT_TRUE(Locked(level.GetQueue()));
    EXPECT_FALSE(Locked(level.GetTables()[0]));
    EXPECT_NEAR(5.0f, StepsUntilNextFrame(10.0f), 0.15f);
    ASSERT_EQ(2, lesson.GetFrame());

    // One second passes with no order. Unlike the two frames before it, this one waits for a
    // condition, so time alone must not end it.
    Steps(10);
    EXPECT_EQ(2, lesson.GetFrame()) << "waits for the dish of the day to be ordered";
    Order(20100);
    Steps(1);
    EXPECT_EQ(3, lesson.GetFrame());
    EXPECT_EQ((std::vector<int>{1}), RecordedSteps()) << "only the reading frame writes a record";
    EXPECT_FALSE(Locked(level.GetDishDaySt()));

    lesson.OnEnd();
    EXPECT_FALSE(AnythingLocked());
    EXPECT_FALSE(level.IsTimeFrozen());
}

TEST_F(PSFeatureLessonTest, WithoutADishOfTheDayTheDayDishLessonEndsAtItsOrder)
{
    // Neither a day-dish type nor a count is set, so the level gets no counter, which the
    // assertion below confirms before the lesson starts.
    TLevelData& upgrades = Upgrades();
    upgrades.mUpgGarnishSt1 = upgrades.mUpgGarnishProd1 = 1;
    std::string text = ps_test::ThreePlaces();
    text.insert(text.rfind("</level1>"), kLateGuests);
    TPSLevel& level = Build(text);
    ASSERT_EQ(nullptr, level.GetDishDaySt());
    TPSTutorial& lesson = Start<TPSTutorial_DayDish>(3, &level);

    // Seven seconds cover the 1 + 5 of the timed frames with some to spare. The surplus does no
    // harm because frame 2 waits for an order.
    Steps(70); // the two reading frames' 1 s and 5 s
    ASSERT_EQ(2, lesson.GetFrame());
    VT51::Testing::TDebugCapture debug;
    Order(20100);
    Steps(1);
    // The lesson ends here instead of entering frame 3, which would open a counter that does not
    // exist.
    EXPECT_TRUE(lesson.IsOver());
    EXPECT_TRUE(debug.Contains("the level has no dish of the day")) << debug.Text();

    lesson.OnEnd();
    EXPECT_FALSE(AnythingLocked());
    EXPECT_FALSE(level.IsTimeFrozen());
}

TEST_F(PSFeatureLessonTest, TheSauceLessonKeepsTheRoomLockedUntilTheFirstPartyArrives)
{
    TPSLevel& level = BuildKitchen();
    TPSTutorial& lesson = Start<TPSTutorial_Sauce>(3, &level);
    Steps(3);
    EXPECT_EQ(0, lesson.GetFrame());
    // Before the party arrives the tables are locked and the queue is free. Its arrival swaps the
    // two and freezes the clock.
    EXPECT_TRUE(Locked(level.GetTables()[0]));
    EXPECT_FALSE(Locked(level.GetQueue()));

    level.ForceNextCustomer(1);
    Steps(1);
    ASSERT_EQ(1, lesson.GetFrame());
    EXPECT_TRUE(level.IsTimeFrozen());
    EXPECT_TRUE(Locked(level.GetQueue()));
    EXPECT_FALSE(Locked(level.GetTables()[0]));
    Order(1010100);
    Steps(1);
    ASSERT_EQ(2, lesson.GetFrame());
    Steps(1);
    ASSERT_EQ(3, lesson.GetFrame()) << "the dish with sauce is ordered";
    EXPECT_NEAR(7.0f, StepsUntilNextFrame(20.0f), 0.15f);
    EXPECT_TRUE(lesson.IsOver());
    // Three frames were played but only two records are written, so records and frame numbers do
    // not run in step here.
    EXPECT_EQ((std::vector<int>{1, 2}), RecordedSteps());

    lesson.OnEnd();
    EXPECT_FALSE(AnythingLocked());
    EXPECT_FALSE(level.IsTimeFrozen());
}

} // namespace
