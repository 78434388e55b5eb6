// The bonus flight: an 80-pixel flight landing after 0.1 s of game time and taking its value
// off its key once, a delay and a paused game holding it still and unseen, its path bowed
// towards the middle of the screen, its scale, turn and trail copies on the way, and a flight
// that starts where it ends arriving at once.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/framework/fxbonus.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "ox/prefsdb.h" // the fixture holds the preferences store by a unique pointer
#include "support/minigame_fixture.h"
#include "toolkit/moution.h"
#include "toolkit/storage.h"

using namespace VT51;
using restaurant_test::Where;

namespace {

// Checks a bonus picture that flies along a curve and on landing takes its value off a number in
// TDataContainer. A test sets that number, makes the flight, which enters its pool on
// construction, and steps the clock by hand. Where a landed flight is still to be looked at, the
// frame runs Update without Remove, so the flight waits in the remove queue instead of being
// deleted. Game time stands still while TUtils has the game paused, so a test that pauses also
// resumes before it expects the landing.
constexpr const char* kKey = "fp_mg_curr_time_bonus";
constexpr const char* kHeart = "minigame_flip_the_plate/heart";

using Bonuses = TStorage<TVLMgFxBonus, 0>;
using Trails = TStorage<TFxMoution, 0>;

class FxBonusTest : public minigame_test::MinigameTest
{
protected:
    // A heart as flip the plate makes it, carrying the value on the key.
    TVLMgFxBonus* Heart(const TVec2& start, const TVec2& end, float value, float delay = 0.0f)
    {
        // The pool owns the flight from here on. The numbers are a trail period of 0.05 s and a
        // scale that stays at 1 from start to end.
        auto* bonus = new TVLMgFxBonus(kHeart, start, end, 0.05f, 1.0f, 1.0f, delay);
        bonus->SetKey(kKey);
        bonus->SetValue(value);
        return bonus;
    }
    // One frame of the level's pass over the pool.
    void PoolFrame(uint32_t ms)
    {
        // Deletes a flight in the very frame it lands, so a test must not use its pointer after
        // that.
        ClockFrame(ms, [](float) {
            Bonuses::ForEach(&TVLMgFxBonus::Update);
            Bonuses::Remove();
        });
    }
    static bool Queued(TVLMgFxBonus* bonus) { return Bonuses::mRemoveHolder.count(bonus) != 0; }
    static float Key() { return TDataContainer::GetInstance()->GetFloat(kKey, 0.0f); }
};

TEST_F(FxBonusTest, AnEightyPixelFlightLandsAfterATenthOfASecondAndCountsOnce)
{
    TDataContainer::GetInstance()->SetFloat(kKey, 10.0f);
    // At 800 pixels a second the 80 pixels take 0.1 s, so each 50 ms frame below covers half the
    // way.
    TVLMgFxBonus* bonus = Heart(TVec2(100, 100), TVec2(180, 100), 3.0f);
    EXPECT_EQ(1u, Bonuses::mHolder.count(bonus));
    EXPECT_EQ(0.0f, bonus->GetSprite()->mDrawSpec.mAlpha) << "unseen until it starts";

    ClockFrame(50, [](float) { Bonuses::ForEach(&TVLMgFxBonus::Update); });
    EXPECT_TRUE(bonus->IsStarted());
    EXPECT_EQ(1.0f, bonus->GetSprite()->mDrawSpec.mAlpha);
    EXPECT_FALSE(Queued(bonus));
    EXPECT_EQ(10.0f, Key());

    ClockFrame(50, [](float) { Bonuses::ForEach(&TVLMgFxBonus::Update); });
    EXPECT_TRUE(Queued(bonus)) << "arrived at 0.1 s";
    EXPECT_EQ(0.0f, bonus->GetSprite()->mDrawSpec.mAlpha);
    EXPECT_FLOAT_EQ(7.0f, Key());
    // The landed flight is still in the pool here, so it is updated once more; the value must not
    // come off a second time, which would leave 4.
    ClockFrame(50, [](float) { Bonuses::ForEach(&TVLMgFxBonus::Update); });
    EXPECT_FLOAT_EQ(7.0f, Key()) << "an update before the pool deletes it counts nothing more";
    Bonuses::Remove();
    EXPECT_TRUE(Bonuses::mHolder.empty());
}

TEST_F(FxBonusTest, WaitsUnseenThroughItsDelayAndWhileTheGameIsPaused)
{
    TDataContainer::GetInstance()->SetFloat(kKey, 5.0f);
    TVLMgFxBonus* bonus = Heart(TVec2(100, 100), TVec2(500, 100), 1.0f, 0.15f);
    PoolFrame(100);
    EXPECT_FALSE(bonus->IsStarted()) << "0.05 s of delay left";
    TUtils::GetInstance()->SetGamePause(true);
    // A whole second passes on the clock, far more than the delay that is left, so a delay counted
    // in real time would show up here.
    for (int frame = 0; frame < 10; ++frame)
        PoolFrame(100);
    EXPECT_FALSE(bonus->IsStarted());
    EXPECT_TRUE(Trails::mHolder.empty());
    EXPECT_FLOAT_EQ(5.0f, Key());

    TUtils::GetInstance()->SetGamePause(false);
    // Uses up the last 0.05 s of delay. The flight then moves for the whole frame, 80 pixels, and
    // not just for the half that is left over.
    PoolFrame(100);
    ASSERT_TRUE(bonus->IsStarted());
    const TVec2 moved = bonus->GetPosition();
    TUtils::GetInstance()->SetGamePause(true);
    // PoolFrame does not step the trail copies' pool, so any copy made during the pause would
    // raise this count.
    const size_t trails = Trails::mHolder.size();
    for (int frame = 0; frame < 10; ++frame)
        PoolFrame(100);
    EXPECT_FLOAT_EQ(moved.x, bonus->GetPosition().x) << "a started flight stands still too";
    EXPECT_EQ(trails, Trails::mHolder.size()) << "and leaves no copies";
    EXPECT_FLOAT_EQ(5.0f, Key());
    TUtils::GetInstance()->SetGamePause(false);
    // Four frames of 80 pixels join the 80 already flown and make exactly 400, which lands the
    // flight and takes 1 off the 5.
    for (int frame = 0; frame < 4; ++frame)
        PoolFrame(100);
    EXPECT_TRUE(Bonuses::mHolder.empty()) << "the 400 pixels took 0.5 s of game time";
    EXPECT_FLOAT_EQ(4.0f, Key());
}

TEST_F(FxBonusTest, ThePathBowsTowardsTheMiddleOfTheScreen)
{
    const struct
    {
        // The control point is the midpoint moved sideways by a third of the length, to the side
        // nearer the middle of the screen. For the first path that is 800 / 3 = 266.7 below (500,
        // 50); the other side would lie above the screen.
        TVec2 start, end, control;
        const char* what;
    } paths[] = {
        {{100, 50}, {900, 50}, {500, 50 + 800 / 3.0f}, "along the top: down"},
        {{900, 50}, {100, 50}, {500, 50 + 800 / 3.0f}, "along the top, leftwards: down"},
        {{100, 700}, {700, 700}, {400, 500}, "along the bottom: up"},
        {{50, 100}, {50, 700}, {250, 400}, "down the left edge: right"},
        {{362, 386}, {662, 386}, {512, 486}, "through the middle: a tie, the clockwise side"},
        {{662, 386}, {362, 386}, {512, 286}, "the other way: the clockwise side again"},
    };
    for (const auto& path : paths)
    {
        TVLMgFxBonus bonus(kHeart, path.start, path.end, 0.05f, 1.0f, 1.0f, 0.0f);
        EXPECT_NEAR(path.control.x, bonus.GetControlPoint().x, 1e-3f) << path.what;
        EXPECT_NEAR(path.control.y, bonus.GetControlPoint().y, 1e-3f) << path.what;
        // The flight is a local object that its constructor entered in the pool, so it is taken
        // out before it goes out of scope and no later pass over the pool meets a dead object.
        Bonuses::mHolder.erase(&bonus);
    }
}

TEST_F(FxBonusTest, FollowsTheCurveGrowingTurningAndLeavingCopies)
{
    auto* bonus = new TVLMgFxBonus(kHeart, TVec2(100, 100), TVec2(500, 100), 0.05f, 1.0f, 2.0f, 0.0f);
    bonus->SetSpin(2.0f);
    PoolFrame(100); // 80 of 400 pixels
    PoolFrame(100); // 160: the scale takes the distance before the frame
    // Two frames cover 160 of the 400 pixels, which is 0.4 of the curve.
    const TVec2 expected =
        TVLMgFxBonus::GetCurveValue(TVec2(100, 100), bonus->GetControlPoint(), TVec2(500, 100), 0.4f);
    EXPECT_NEAR(expected.x, bonus->GetPosition().x, 1e-3f);
    EXPECT_NEAR(expected.y, bonus->GetPosition().y, 1e-3f);
    // The matrix entry is the scale times the cosine of the turn. The scale goes from 1 to 2 and
    // still stands at 80 of 400 pixels, so 1.2; the turn is 2 radians a second for 0.2 s, so 0.4.
    // Dividing by the cosine leaves the scale.
    EXPECT_NEAR(1.2f, std::fabs(bonus->GetSprite()->mDrawSpec.mMatrix[0].x / std::cos(0.4f)), 1e-4f);
    EXPECT_NEAR(expected.x, Where(*bonus->GetSprite()).x, 1e-3f);
    // A 0.1 s frame spans two trail periods but leaves one copy, not two.
    EXPECT_EQ(2u, Trails::mHolder.size()) << "a copy each frame that passes the trail period";
    for (TFxMoution* copy : Trails::mHolder)
        EXPECT_EQ(1900, copy->GetSprite()->GetLayer());

    EXPECT_FLOAT_EQ(100.0f, TVLMgFxBonus::GetCurveValue(TVec2(100, 0), TVec2(300, 0), TVec2(500, 0), 0.0f).x);
    EXPECT_FLOAT_EQ(300.0f, TVLMgFxBonus::GetCurveValue(TVec2(100, 0), TVec2(300, 0), TVec2(500, 0), 0.5f).x);
    // The ends have y 0, so only the control point counts: 2 * 0.25 * 0.75 * 200 = 75.
    EXPECT_FLOAT_EQ(75.0f, TVLMgFxBonus::GetCurveValue(TVec2(100, 0), TVec2(300, 200), TVec2(500, 0), 0.75f).y);
}

TEST_F(FxBonusTest, AFlightThatStartsWhereItEndsArrivesAtOnceWhenTheGameRuns)
{
    TDataContainer::GetInstance()->SetFloat(kKey, 2.0f);
    TVLMgFxBonus* bonus = Heart(TVec2(300, 300), TVec2(300, 300), 0.5f);
    // With no length there is no sideways shift, and the control point falls on the start.
    EXPECT_FLOAT_EQ(300.0f, bonus->GetControlPoint().x);
    TUtils::GetInstance()->SetGamePause(true);
    ClockFrame(16, [](float) { Bonuses::ForEach(&TVLMgFxBonus::Update); });
    EXPECT_FALSE(Queued(bonus)) << "not while the game is paused";
    EXPECT_FLOAT_EQ(2.0f, Key());
    TUtils::GetInstance()->SetGamePause(false);
    ClockFrame(16, [](float) { Bonuses::ForEach(&TVLMgFxBonus::Update); });
    EXPECT_TRUE(Queued(bonus));
    // The share of the way flown would be 0 / 0 for a flight without length, and the resulting NaN
    // would spread into the position.
    EXPECT_FALSE(std::isnan(bonus->GetPosition().x));
    EXPECT_FLOAT_EQ(300.0f, bonus->GetPosition().y);
    EXPECT_FLOAT_EQ(1.5f, Key());
}

} // namespace
