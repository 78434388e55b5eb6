// The main stations' cooking cycle on the pirate ship's station files and the fixture's game
// clock: what a visit takes, the tool the operation asks for and the heart it earns, ready,
// overcooking and burning, the bars' frames, the tutorial locks, the safe flame, the upgrades of
// the times, the apprentice's list, and a cooking station's flames and bar on the screen.
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "pirateship/sim/cloud.h"
#include "pirateship/sim/mainst.h"
#include "progress/userdata.h"
#include "sim_helpers.h"
#include "support/ps_fixture.h"
#include "toolkit/quality.h"

namespace {

using ps_test::Item;
using ps_test::kCoarseFrame;
using ps_test::kCoarseFrameMs;
using restaurant_test::Where;
using VT51::TVec2;

// Puts raw food on a station and steps the game clock through cooking, ready, overcooking and
// burnt, checking state, item, sounds and sprites on the way. Food goes in through SetItem or a
// visit with AquireKettaItem, and an empty item given to SetItem clears the station again. While
// the phase timer counts a state down, the operation has its own delay and wait, which run during
// cooking only. Most durations are read from the station, so the tests lean on the relations
// between the times more than on fixed seconds.
constexpr const char* kFryer1 = "audio/sfx/game/cook_deep_fryer1";
constexpr const char* kFryer2 = "audio/sfx/game/cook_deep_fryer2";
constexpr const char* kGrill1 = "audio/sfx/game/cook_grill1";
constexpr const char* kGrill2 = "audio/sfx/game/cook_grill2";
constexpr const char* kPotReady = "audio/sfx/game/ready_boiling_pot";
constexpr const char* kPanReady = "audio/sfx/game/ready_frying_pan";
constexpr const char* kOperation = "audio/sfx/game/mstation_operation";
constexpr const char* kOperationDone = "audio/sfx/game/mstation_operation_good";
constexpr const char* kToBad = "audio/sfx/game/mstation_to_bad";

// Step is the base of the helpers: RunUntil and RunFor repeat it, and RunToState is RunUntil with
// a state as its condition. The station under test gets its Update from here, so no time passes
// for it between two helper calls.
class PSMainStCycle : public ps_test::PSTest
{
protected:
    static TLevelData& Record() { return TUserData::GetInstance()->mLevelData; }

    // One frame of the fixture's clock with the station's update.
    void Step(TPSMainSt& station)
    {
        Frame(kCoarseFrameMs, [&](float dt) { station.Update(dt); });
    }
    // Frames until the condition holds (true) or the seconds have run out (false); the seconds
    // taken come back.
    bool RunUntil(TPSMainSt& station, float limit, const std::function<bool()>& done, float* taken = nullptr)
    {
        float time = 0.0f;
        // The condition is tested before the first frame, so one that already holds returns at
        // once with zero seconds taken.
        while (!done())
        {
            // The limit is checked after the condition, so a condition met on the last frame still
            // counts. On a timeout the caller's taken is left as it was.
            if (time > limit)
                return false;
            Step(station);
            time += kCoarseFrame;
        }
        if (taken)
            *taken = time;
        return true;
    }
    void RunFor(TPSMainSt& station, float seconds)
    {
        // Half a frame is taken off the limit so that rounding in the summed time cannot add a
        // frame: a span of ten frames runs ten steps even if the sum ends a hair below it.
        for (float time = 0.0f; time < seconds - kCoarseFrame / 2; time += kCoarseFrame)
            Step(station);
    }
    bool RunToState(TPSMainSt& station, int state, float limit = 300.0f)
    {
        // Asks for exactly this state. If the station is already past it, the frames run on to the
        // limit and the answer is false.
        return RunUntil(station, limit, [&] { return station.GetState() == state; });
    }
    // A visit with empty hands (the operation needs no tool in them).
    static bool Visit(TPSMainSt& station)
    {
        TPSItemInfo first, second;
        // The result tells whether the station handled the visit; the last argument makes it a
        // real visit and not a trial.
        return station.AquireKettaItem(first, second, false);
    }
    static bool HeartShown(const TPSMainSt& station)
    {
        // A missing marker counts as no heart.
        return station.GetQualityMarker() && station.GetQualityMarker()->GetCircle()->IsVisible();
    }
};

TEST_F(PSMainStCycle, RawTwelveCooksAsksForTheSkimmerAndAHeartDoneWithEmptyHandsLastsWhileReady)
{
    TPSMainSt station(101, true);
    // The count lies in the shared user record, so the test compares against its starting value
    // instead of assuming zero.
    const int burnt = Record().mBurnCount;
    TPSItemInfo first = Item(12), second = Item(0);
    ASSERT_TRUE(station.AquireKettaItem(first, second, false));
    EXPECT_EQ(0, first.code) << "the raw food left her hand";
    EXPECT_EQ(TPSMainSt::kStateCooking, station.GetState());
    EXPECT_EQ(12, station.GetItem().code);
    // Either of the two fryer sounds may play, so their sum is what has to be one.
    EXPECT_EQ(1, Played(kFryer1) + Played(kFryer2));
    EXPECT_TRUE(station.GetCookEffect()->IsVisible());
    EXPECT_TRUE(station.GetOilBubbles()->IsVisible());
    EXPECT_FALSE(station.GetStoveGlow()->IsVisible()) << "a pot of oil has no stove glow";

    // The delay is drawn from a range, so the length actually drawn is read back instead of being
    // assumed.
    const float delay = station.GetOperationDelay().length;
    float taken = 0.0f;
    // If the delay were longer than the cooking, the operation would never be asked for and the
    // wait below would time out.
    ASSERT_LT(delay, station.GetCookTime(12)) << "the files let the operation come while cooking";
    ASSERT_TRUE(RunUntil(
        station, delay + 1.0f, [&] { return station.IsOperationRequested(); }, &taken));
    // Time is seen in whole frames, so the request may come up to one frame late.
    EXPECT_NEAR(delay, taken, kCoarseFrame + 0.01f);
    EXPECT_EQ(1, Played(kOperation));
    EXPECT_FALSE(station.IsOperationToCome());
    RunFor(station, 0.5f); // the bubble fades in
    EXPECT_EQ(TPSMainSt::kLeftTool1, station.GetCloud().GetItem().code);
    EXPECT_TRUE(station.GetCloud().IsBlinking());

    ASSERT_TRUE(Visit(station));
    EXPECT_EQ(1, station.GetItem().quality) << "any tool or none does";
    // A done operation leaves the raw code in place; it changes to 1000 only when the dish gets
    // ready.
    EXPECT_EQ(12, station.GetItem().code);
    EXPECT_TRUE(HeartShown(station));
    EXPECT_FALSE(station.IsOperationRequested());
    EXPECT_EQ(1, Played(kOperationDone));
    EXPECT_TRUE(Visit(station)) << "a cooking station always takes the visit";
    EXPECT_EQ(1, Played(kOperationDone)) << "the operation is done once";

    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateReady));
    // The whole item is compared. The third field is the code; the second and fifth are both 1
    // with the heart and both 0 once overcooking has taken it.
    EXPECT_EQ(TPSItemInfo({0, 1, 1000, 0, 1}), station.GetItem()) << "ready keeps the heart";
    EXPECT_TRUE(HeartShown(station));
    EXPECT_EQ(1, Played(kPotReady));
    EXPECT_FALSE(station.GetLid()->IsVisible());

    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateOvercooking));
    EXPECT_EQ(TPSItemInfo({0, 0, 1000, 0, 0}), station.GetItem()) << "overcooking loses the heart";
    EXPECT_FALSE(HeartShown(station));
    EXPECT_TRUE(station.GetSteam()->IsVisible());
    EXPECT_TRUE(station.GetRedBar()->IsVisible());
    EXPECT_FALSE(station.GetGreenBar()->IsVisible());

    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateBurnt));
    EXPECT_EQ(19, station.GetItem().code);
    EXPECT_EQ(burnt + 1, Record().mBurnCount);
    EXPECT_TRUE(station.GetSteamBad()->IsVisible());
    // More frames in the burnt state show that the count goes up on entry and not with every
    // update.
    RunFor(station, 3.0f);
    EXPECT_EQ(burnt + 1, Record().mBurnCount) << "a burnt dish counts once";

    EXPECT_EQ(19, station.GetItem().code);
    // An empty item is how a dish is cleared away. It is accepted in the burnt state, resets the
    // station and leaves the burn count alone.
    EXPECT_TRUE(station.SetItem(TPSItemInfo{}));
    EXPECT_EQ(TPSMainSt::kStateEmpty, station.GetState());
    EXPECT_EQ(0, station.GetItem().code);
    EXPECT_EQ(burnt + 1, Record().mBurnCount);
    EXPECT_TRUE(station.IsOperationToCome()) << "the next cooking asks again";
}

TEST_F(PSMainStCycle, AGrillPanCooksRawFifteenAsksForTheSpatulaAndBurnsToTwentyTwo)
{
    TPSMainSt station(101, false);
    // The pan does not take 7, so the search goes on to the second hand, and only that hand is
    // emptied.
    TPSItemInfo first = Item(7), second = Item(15);
    ASSERT_TRUE(station.AquireKettaItem(first, second, false));
    EXPECT_EQ(7, first.code);
    EXPECT_EQ(0, second.code);
    EXPECT_EQ(1, Played(kGrill1) + Played(kGrill2));
    EXPECT_TRUE(station.GetStoveGlow()->IsVisible());
    EXPECT_FALSE(station.GetOilBubbles()->IsVisible());
    ASSERT_TRUE(RunUntil(station, 60.0f, [&] { return station.IsOperationRequested(); }));
    RunFor(station, 0.5f);
    EXPECT_EQ(TPSMainSt::kRightTool, station.GetCloud().GetItem().code);
    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateReady));
    EXPECT_EQ(10000, station.GetItem().code);
    // Nobody visited during the cooking, so the dish gets ready without a heart.
    EXPECT_EQ(0, station.GetItem().quality) << "the operation ran out";
    EXPECT_EQ(1, Played(kPanReady));
    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateBurnt));
    EXPECT_EQ(22, station.GetItem().code);
}

TEST_F(PSMainStCycle, AnOperationLeftUndoneRunsOutOnceAndLeavesNoHeart)
{
    TPSMainSt station(101, true);
    ASSERT_TRUE(station.SetItem(Item(16)));
    ASSERT_TRUE(RunUntil(station, 60.0f, [&] { return station.IsOperationRequested(); }));
    RunFor(station, 0.5f);
    EXPECT_EQ(TPSMainSt::kLeftTool2, station.GetCloud().GetItem().code);
    const float wait = station.GetOperationWait().length;
    // The wait can only run out while the dish still cooks. With too little cooking time left the
    // dish would be ready first, which is a different case, so the test steps aside.
    if (station.GetPhaseTimer() <= wait + 0.5f)
        GTEST_SKIP() << "the files let the dish finish before the operation runs out";
    ASSERT_TRUE(RunUntil(station, wait + 1.0f, [&] { return !station.IsOperationRequested(); }));
    // The bubble may still be fading or may already be gone on this frame; both are right.
    EXPECT_TRUE(station.GetCloud().IsHiding() || station.GetCloud().GetAlpha() == 0.0f);
    // A missed operation turns the raw 16 into 20000 at once, although the station is still
    // cooking. The code alone therefore does not say that a dish is ready; the state does.
    EXPECT_EQ(TPSItemInfo({0, 0, 20000, 0, 0}), station.GetItem());
    EXPECT_FALSE(HeartShown(station));
    // The visit is still accepted because the station is cooking, but it no longer earns anything.
    EXPECT_TRUE(Visit(station));
    EXPECT_EQ(0, station.GetItem().quality) << "too late for the heart";
    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateReady));
    EXPECT_EQ(1, Played(kOperation)) << "one operation per cooking";
    EXPECT_EQ(20000, station.GetItem().code);
}

TEST_F(PSMainStCycle, AnOperationStillAskedForWhenTheDishIsDoneGoesWithItsBubble)
{
    TPSMainSt station(101, false);
    // Must come before the cooking starts, so that the request is still open when the dish gets
    // ready.
    station.UpgradeBakeware(); // a wait longer than the cooking
    ASSERT_TRUE(station.SetItem(Item(15)));
    ASSERT_TRUE(RunUntil(station, 60.0f, [&] { return station.IsOperationRequested(); }));
    // Checks that the wait really outlasts the remaining cooking; otherwise the request would run
    // out by itself and the ready state would have nothing to cancel.
    ASSERT_GT(station.GetOperationWait().length, station.GetPhaseTimer());
    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateReady));
    EXPECT_FALSE(station.IsOperationRequested()) << "nobody is sent to a done dish";
    EXPECT_TRUE(station.GetCloud().IsHiding());
    EXPECT_EQ(0, station.GetItem().quality);
    TPSItemInfo first, second;
    // A ready station refuses a visit with empty hands, so no late heart can be earned and no done
    // sound is played.
    EXPECT_FALSE(station.AquireKettaItem(first, second, false));
    EXPECT_EQ(0, Played(kOperationDone));
    RunFor(station, 0.5f);
    EXPECT_EQ(0.0f, station.GetCloud().GetAlpha()) << "the bubble has faded out";
}

TEST_F(PSMainStCycle, ADishThrownAwayWhileItsToolIsAskedForTakesItsBubbleAlong)
{
    TPSMainSt station(101, true);
    ASSERT_TRUE(station.SetItem(Item(12)));
    ASSERT_TRUE(RunUntil(station, 60.0f, [&] { return station.IsOperationRequested(); }));
    RunFor(station, 0.5f);
    // Clearing works in the middle of cooking too, and it must also close the open request, or the
    // bubble would ask for a tool at an empty station.
    ASSERT_TRUE(station.SetItem(TPSItemInfo{}));
    EXPECT_EQ(TPSMainSt::kStateEmpty, station.GetState());
    EXPECT_FALSE(station.IsOperationRequested());
    // The operation is armed again, so the next food put on will ask for its tool.
    EXPECT_TRUE(station.IsOperationToCome());
    EXPECT_TRUE(station.GetCloud().IsHiding());
    RunFor(station, 0.5f);
    EXPECT_EQ(0.0f, station.GetCloud().GetAlpha());
}

TEST_F(PSMainStCycle, ACookingThatEndsBeforeTheOperationDelayAsksNothing)
{
    TPSMainSt station(101, false);
    // Each call takes the decrease off once more: a cook time of 7 s with a decrease of 2 s ends
    // at 1 s after three.
    for (int upgrade = 0; upgrade < 3; ++upgrade)
        station.Upgrade();
    ASSERT_LT(station.GetCookTime(15), station.GetOperationDelay().length);
    // The cook time must stay above zero, so that there is still some cooking to run.
    ASSERT_GT(station.GetCookTime(15), 0.0f);
    ASSERT_TRUE(station.SetItem(Item(15)));
    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateReady));
    EXPECT_EQ(0, Played(kOperation));
    EXPECT_FALSE(station.IsOperationRequested());
    EXPECT_EQ(0, station.GetItem().quality);
    // These seconds would carry a delay that went on counting past its end, so silence shows that
    // it stops with the cooking.
    RunFor(station, 5.0f);
    EXPECT_EQ(0, Played(kOperation)) << "the delay counts cooking time only";
}

TEST_F(PSMainStCycle, TheGreenBarWalksFramesZeroToEightInStepsOfTheCookTimeOverEightPointTwo)
{
    TPSMainSt station(101, false);
    ASSERT_TRUE(station.SetItem(Item(15)));
    // Dividing by 8.2 and not 8 lets the last frame show before the end: with 7 s a step is about
    // 0.85 s, and frame 8 comes at about 6.83 s.
    const float step = station.GetCookTime(15) / 8.2f;
    ASSERT_FLOAT_EQ(step, station.GetCookStep(15));
    EXPECT_EQ(0, station.GetGreenBar()->GetCurrentFrame());
    EXPECT_TRUE(station.GetGreenBar()->IsVisible());
    // Minus one marks a frame not yet seen; one that the bar skipped would keep it and fail the
    // comparison below.
    std::vector<float> reached(9, -1.0f);
    reached[0] = 0.0f;
    float time = 0.0f;
    while (station.GetState() == TPSMainSt::kStateCooking && time < 300.0f)
    {
        Step(station);
        time += kCoarseFrame;
        const int frame = station.GetGreenBar()->GetCurrentFrame();
        // The state is asked again because this very step may have ended the cooking. Only the
        // first sight of a frame is kept, and the bound of 8 protects the vector's nine entries.
        if (station.GetState() == TPSMainSt::kStateCooking && frame <= 8 && reached[frame] < 0.0f)
            reached[frame] = time;
    }
    for (int frame = 1; frame <= 8; ++frame)
        EXPECT_NEAR(step * float(frame), reached[frame], kCoarseFrame + 0.01f) << "frame " << frame;
    EXPECT_EQ(TPSMainSt::kStateReady, station.GetState());
    EXPECT_EQ(8, station.GetGreenBar()->GetCurrentFrame()) << "ready shows the last frame";
}

TEST_F(PSMainStCycle, TheLoseHeartLockHoldsTheOperationAndTheCookingOneSecondBeforeTheEnd)
{
    TPSMainSt station(101, true);
    // Set before the food goes on, so the lock is in force when the wait begins.
    station.SetDenyLoseHeart(true);
    ASSERT_TRUE(station.SetItem(Item(12)));
    ASSERT_TRUE(RunUntil(station, 60.0f, [&] { return station.IsOperationRequested(); }));
    const float wait = station.GetOperationWait().length;
    // Two seconds more than the whole wait, so without the lock the request would surely be gone.
    RunFor(station, wait + 2.0f);
    ASSERT_TRUE(station.IsOperationRequested()) << "the wait cannot run out";
    // A reference to the station's own interval, so length and elapsed are the current values: the
    // wait has stopped with one second left.
    const TTimeInterval& held = station.GetOperationWait();
    EXPECT_NEAR(1.0f, held.length - held.elapsed, kCoarseFrame + 0.01f);
    // Both clocks have to stop together. If only the wait were held, the dish would get ready and
    // drop the request that the lock is there to keep.
    const float phase = station.GetPhaseTimer();
    RunFor(station, 3.0f);
    EXPECT_FLOAT_EQ(phase, station.GetPhaseTimer()) << "the cooking pauses with it";
    EXPECT_EQ(TPSMainSt::kStateCooking, station.GetState());

    ASSERT_TRUE(Visit(station));
    EXPECT_FALSE(station.IsDenyLoseHeart()) << "doing the operation clears the lock";
    EXPECT_EQ(1, station.GetItem().quality);
    // One frame is enough to show that the phase timer moves again once the lock is gone.
    Step(station);
    EXPECT_LT(station.GetPhaseTimer(), phase) << "cooking goes on";
}

TEST_F(PSMainStCycle, TheOverCookLockHoldsAReadyDishWithTheTimerAtZero)
{
    TPSMainSt station(101, false);
    station.SetDenyOverCook(true);
    ASSERT_TRUE(station.SetItem(Item(15)));
    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateReady));
    RunFor(station, station.GetReadyTime(15) + 5.0f);
    EXPECT_EQ(TPSMainSt::kStateReady, station.GetState());
    // The timer stops at exactly zero and does not run below it, so lifting the lock lets the dish
    // overcook on the very next frame.
    EXPECT_EQ(0.0f, station.GetPhaseTimer());
    station.SetDenyOverCook(false);
    Step(station);
    EXPECT_EQ(TPSMainSt::kStateOvercooking, station.GetState());
}

TEST_F(PSMainStCycle, WithTheSafeFlameEveryDishStaysReadySixtySeconds)
{
    for (const bool left : {true, false})
    {
        SCOPED_TRACE(left ? "left" : "right");
        // Has to be written before the station is built, since the safe flame is settled from the
        // record then.
        Record().mUpgStoveSafeFlames = 1;
        TPSMainSt station(101, left);
        ASSERT_TRUE(station.IsSafeFlame());
        // The timer picture already shows on an empty station, before any food has been put on.
        EXPECT_TRUE(station.GetPreBurnTimer()->IsVisible());
        ASSERT_TRUE(station.SetItem(Item(left ? 12 : 15)));
        ASSERT_TRUE(RunToState(station, TPSMainSt::kStateReady));
        EXPECT_FLOAT_EQ(60.0f, station.GetPhaseTimer() + kCoarseFrame) << "one frame of ready has passed";
        RunFor(station, 59.0f);
        EXPECT_EQ(TPSMainSt::kStateReady, station.GetState());
        // The picture runs backwards: with about one second of sixty left, it must be in the lower
        // half of its frames.
        EXPECT_LT(station.GetPreBurnTimer()->GetCurrentFrame(), station.GetPreBurnTimer()->GetNumFrames() / 2)
            << "the timer runs down with the minute";
        // 59 s and 1.1 s make 60.1 s, just past the minute, so the change to overcooking falls
        // within this short run.
        RunFor(station, 1.1f);
        EXPECT_EQ(TPSMainSt::kStateOvercooking, station.GetState());
        EXPECT_FALSE(station.GetPreBurnTimer()->IsVisible());
        EXPECT_TRUE(station.GetBurnIcon()->IsVisible());
    }
}

TEST_F(PSMainStCycle, BurnWarningsSoundFromFiveSecondsLeftEveryWarningDelay)
{
    TPSMainSt station(101, false);
    ASSERT_TRUE(station.SetItem(Item(15)));
    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateOvercooking));
    const float delay = station.GetWarningDelay();
    // With a delay no longer than a frame, two warnings could fall into one step and be recorded
    // as one.
    ASSERT_GT(delay, kCoarseFrame);
    std::vector<float> warnedAt;
    while (station.GetState() == TPSMainSt::kStateOvercooking)
    {
        // Played is a running total, so a new warning shows as a rise across a single step.
        const int before = Played(kToBad);
        Step(station);
        // What is recorded is the time left until burning, so the numbers fall: with a delay of 1
        // s they are near 5, 4, 3 and so on.
        if (Played(kToBad) > before)
            warnedAt.push_back(station.GetPhaseTimer());
    }
    ASSERT_FALSE(warnedAt.empty());
    EXPECT_LE(warnedAt.front(), 5.0f);
    EXPECT_GT(warnedAt.front(), 5.0f - kCoarseFrame - 0.01f) << "the first warning on the first frame at 5 s or less";
    // The earlier entry is the larger one, hence the order of the subtraction.
    for (size_t i = 1; i < warnedAt.size(); ++i)
        EXPECT_NEAR(delay, warnedAt[i - 1] - warnedAt[i], kCoarseFrame + 0.01f);
}

TEST_F(PSMainStCycle, TheRedBarWalksFromFrameOneAndReachesEightAboutSevenSecondsBeforeBurning)
{
    TPSMainSt station(101, true);
    ASSERT_TRUE(station.SetItem(Item(12)));
    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateOvercooking));
    // Unlike the green bar, the red one starts at frame 1, so seven steps take it to frame 8.
    EXPECT_EQ(1, station.GetRedBar()->GetCurrentFrame());
    ASSERT_TRUE(RunUntil(station, 300.0f, [&] { return station.GetRedBar()->GetCurrentFrame() == 8; }));
    // With a bad time of 16 s a step is about 1.10 s. Seven steps use about 7.7 s and leave 8.3 s,
    // close to the 7 + 1.10 expected here; the tolerance covers the difference.
    EXPECT_NEAR(7.0f + station.GetBadStep(12), station.GetPhaseTimer(), 0.5f);
}

// One pair of hands offered to an empty station and what is left afterwards. The last field is the
// code found on the station, 0 when it took nothing.
struct TVisitCase
{
    const char* what;
    bool left;
    int first, second;
    bool taken;
    int firstAfter, secondAfter, cooking;
};

TEST_F(PSMainStCycle, AnEmptyStationTakesTheFirstAcceptableHand)
{
    // The order of the hands decides, not the order of the codes: with 16 and 12 the pot takes 16
    // because it is in the first hand, and 12 stays where it is.
    const TVisitCase cases[] = {
        {"16 first, 12 second: the first hand", true, 16, 12, true, 0, 12, 16},
        {"12 in the second hand only", true, 7, 12, true, 7, 0, 12},
        {"nothing a pot takes", true, 15, 100, false, 15, 100, 0},
        {"the grill pan takes 15", false, 12, 15, true, 12, 0, 15},
        {"the grill pan refuses 12 and 16", false, 12, 16, false, 12, 16, 0},
    };
    for (const TVisitCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TPSMainSt station(101, c.left);
        TPSItemInfo first = Item(c.first), second = Item(c.second);
        // A trial changes the items it is given, so it works on copies and the real visit below
        // still finds full hands.
        TPSItemInfo firstCopy = first, secondCopy = second;
        EXPECT_EQ(c.taken, station.AquireKettaItem(firstCopy, secondCopy, true));
        EXPECT_EQ(TPSMainSt::kStateEmpty, station.GetState()) << "a trial leaves the station";
        EXPECT_EQ(c.firstAfter, firstCopy.code) << "a trial empties the copy all the same";
        EXPECT_EQ(c.secondAfter, secondCopy.code);
        // The real visit has to give the trial's answer and the same hands, or a plan made with
        // trials would not match what happens.
        EXPECT_EQ(c.taken, station.AquireKettaItem(first, second, false));
        EXPECT_EQ(c.firstAfter, first.code);
        EXPECT_EQ(c.secondAfter, second.code);
        EXPECT_EQ(c.cooking, station.GetItem().code);
        EXPECT_EQ(c.taken, station.GetState() == TPSMainSt::kStateCooking);
    }
}

TEST_F(PSMainStCycle, BusyStationsKeepTheHandsAndRefuseMoreFood)
{
    TPSMainSt station(101, true);
    ASSERT_TRUE(station.SetItem(Item(12)));
    TPSItemInfo first = Item(16), second = Item(12);
    // True means that the visit was handled, not that food changed hands: both codes stay as they
    // were.
    EXPECT_TRUE(station.AquireKettaItem(first, second, false)) << "a cooking station handles the visit";
    EXPECT_EQ(16, first.code);
    EXPECT_EQ(12, second.code);
    // SetItem refuses food while a dish is on the station, and the cooking one is left untouched.
    EXPECT_FALSE(station.SetItem(Item(16)));
    EXPECT_EQ(12, station.GetItem().code);
    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateReady));
    EXPECT_FALSE(station.AquireKettaItem(first, second, false)) << "the dish goes through GetItem";
    EXPECT_EQ(16, first.code);
    EXPECT_FALSE(station.SetItem(Item(12)));
    EXPECT_EQ(TPSMainSt::kStateReady, station.GetState());
}

TEST_F(PSMainStCycle, SettingTheCurrentStateRepeatsNoEntryAction)
{
    TPSMainSt station(101, false);
    ASSERT_TRUE(station.SetItem(Item(15)));
    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateReady));
    const int sounds = Played(kPanReady);
    const float phase = station.GetPhaseTimer();
    // Entering ready again would play the sound a second time and refill the timer, giving the
    // dish extra time; asking for the current state must do nothing.
    station.SetState(TPSMainSt::kStateReady);
    EXPECT_EQ(sounds, Played(kPanReady));
    EXPECT_EQ(phase, station.GetPhaseTimer());
}

TEST_F(PSMainStCycle, ABusyStationStrikesItsDishFromTheApprenticesList)
{
    TPSMainSt station(101, true);
    // 1000 stands in the list twice, so the test can tell one portion struck from all of them.
    const std::vector<int> wanted = {1000, 20000, 1000, 10000};
    std::vector<int> codes = wanted;
    station.FilterApprenticeList(codes);
    EXPECT_EQ(wanted, codes) << "empty";
    EXPECT_TRUE(station.IsAIReady());
    ASSERT_TRUE(station.SetItem(Item(12)));
    EXPECT_FALSE(station.IsAIReady());
    // The station holds raw 12 but strikes 1000, the code 12 will become. The first match goes and
    // the rest keep their order.
    station.FilterApprenticeList(codes);
    EXPECT_EQ(std::vector<int>({20000, 1000, 10000}), codes) << "one portion only";
    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateBurnt));
    // The list was shortened above, so it is filled again before the burnt case.
    codes = wanted;
    station.FilterApprenticeList(codes);
    // A burnt dish will serve nobody, so its portion must stay on the list to be cooked again.
    EXPECT_EQ(wanted, codes) << "burnt";
}

TEST_F(PSMainStCycle, UpgradesMoveTheTimesAndTheBakewareLengthensTheOperationWait)
{
    TPSMainSt station(101, true);
    const float decrease = station.GetTimeDecrease();
    // Read before the upgrade, since each call to Upgrade shifts the times from where they stand.
    const float cook = station.GetCookTime(16), bad = station.GetBadTime(16), ready = station.GetReadyTime(16);
    station.Upgrade();
    EXPECT_FLOAT_EQ(cook - decrease, station.GetCookTime(16));
    EXPECT_FLOAT_EQ(bad + decrease, station.GetBadTime(16));
    EXPECT_FLOAT_EQ(ready + decrease, station.GetReadyTime(16));
    EXPECT_FLOAT_EQ((cook - decrease) / 8.2f, station.GetCookStep(16));
    // The seven seconds are taken off after the increase, so the step grows by the decrease
    // divided by 8.2.
    EXPECT_FLOAT_EQ((bad + decrease - 7.0f) / 8.2f, station.GetBadStep(16));
    EXPECT_FLOAT_EQ((ready + decrease) / 8.2f, station.GetReadyStep(16));

    TPSMainSt right(101, false);
    const float rightCook = right.GetCookTime(15);
    right.Upgrade();
    EXPECT_FLOAT_EQ(rightCook - right.GetTimeDecrease(), right.GetCookTime(15)) << "once, not per table entry";

    ASSERT_TRUE(station.SetItem(Item(12)));
    ASSERT_TRUE(RunUntil(station, 60.0f, [&] { return station.IsOperationRequested(); }));
    RunFor(station, 0.5f);
    // Half a second has been waited by now; the upgrade has to keep it and not start the wait
    // afresh.
    const float elapsed = station.GetOperationWait().elapsed;
    station.UpgradeBakeware();
    EXPECT_EQ(station.GetUpgradedWait(), station.GetOperationWait().minimum);
    EXPECT_EQ(station.GetUpgradedWait(), station.GetOperationWait().maximum);
    // The wait already running is stretched too, not just the next one. Going from 4 s to 6 s with
    // 0.5 s elapsed, the time left grows from 3.5 s to 5.5 s.
    EXPECT_EQ(station.GetUpgradedWait(), station.GetOperationWait().length);
    EXPECT_FLOAT_EQ(elapsed, station.GetOperationWait().elapsed) << "the time already waited stays";
}

// The station's sprite drawn at its placement: the pixel at the placement plus the offset.
TEST_F(PSMainStCycle, ACookingStationShowsFlamesAndAFillingBar)
{
    TPSMainSt station(101, false);
    const TVec2 flames = Where(*station.GetCookEffect());
    const TVec2 bar = Where(*station.GetGreenBar());
    // A picture of the empty station comes first, to have a pixel to compare with; each later
    // reading needs its own Draw after the change.
    Draw();
    const uint32_t flamesBefore = Pixel(int(flames.x), int(flames.y) + 8);
    ASSERT_TRUE(station.SetItem(Item(15)));
    // The station needs an update after the food goes on, so that the picture shows it cooking.
    Step(station);
    Draw();
    const uint32_t flamesCooking = Pixel(int(flames.x), int(flames.y) + 8);
    EXPECT_NE(flamesBefore, flamesCooking);
    // The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
    const auto red = [](uint32_t pixel) { return int((pixel >> 16) & 0xFF); };
    const auto green = [](uint32_t pixel) { return int((pixel >> 8) & 0xFF); };
    const auto blue = [](uint32_t pixel) { return int(pixel & 0xFF); };
    // Being different is not enough, since any change would pass; more red than blue ties the
    // pixel to the flames.
    EXPECT_GT(red(flamesCooking), blue(flamesCooking)) << "flame colours";
    SavePicture("mainst_cooking_start");

    // The bar's right end fills green as cooking goes on.
    const int x = int(bar.x) + 28, y = int(bar.y);
    // Taken one frame into the cooking, when the bar is visible but its right end is still
    // unfilled.
    const uint32_t empty = Pixel(x, y);
    // Ready shows the bar's last frame, so the right end is filled by then.
    ASSERT_TRUE(RunToState(station, TPSMainSt::kStateReady));
    Draw();
    const uint32_t full = Pixel(x, y);
    EXPECT_NE(empty, full);
    EXPECT_GT(green(full), red(full)) << "green";
    SavePicture("mainst_ready");
}

} // namespace
