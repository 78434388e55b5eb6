// The stacker's effects: a knocked-off product's fall under gravity, a collected product's
// flight to the dish (its bowed path, delay, speed, spin and scale), their trails, and the
// level's effect pools, which leave nothing behind for the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "minigames/stacker/fxfallimage.h"
#include "minigames/stacker/fxflyimage.h"
#include "minigames/stacker/fxpools.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "support/debug_capture.h"
#include "support/minigame_fixture.h"
#include "toolkit/fxsprite.h"
#include "toolkit/flytext.h"
#include "toolkit/moution.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

// Runs the stacker's effects without a level. An effect made with new enters the static pool of
// its type, and Frames sends clock steps of 10 ms through stacker_fx::UpdateAll, which moves the
// effects and drops those that have ended. The tests therefore watch an effect through its pointer
// while it lives and through the size of its pool afterwards. The pools outlast a single test, so
// TearDown empties them.
constexpr const char* kImage = "minigame_stacker/haunted_house/cake";

class StackerFxTest : public minigame_test::MinigameTest
{
protected:
    void TearDown() override
    {
        stacker_fx::DestroyAll();
        MinigameTest::TearDown();
    }

    // Frames of 10 ms through the level's pools.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            ClockFrame(10, [](float) { stacker_fx::UpdateAll(); });
    }
    static size_t Falls() { return TStorage<TVLStFxFallImage>::mHolder.size(); }
    static size_t Flights() { return TStorage<TVLStFxFlyImage>::mHolder.size(); }
    static size_t Trails() { return TStorage<TFxMoution>::mHolder.size(); }
};

TEST_F(StackerFxTest, FallImageThrownUpwardsRisesSlowsAndEndsAtYThousand)
{
    auto* fall = new TVLStFxFallImage(kImage, TVec2(500, 400), TVec2(100, -1000), 5.0f, -0.5f, 0.05f);
    EXPECT_EQ(TVLStFxFallImage::kLayer, fall->GetSprite()->GetLayer());
    EXPECT_EQ(1u, Falls());
    Frames(1);
    // One step of 0.01 s: x gains 100 x 0.01 = 1 and y loses 1000 x 0.01 = 10. The speed then
    // gains 2000 x 0.01 = 20, the rotation 5 x 0.01, and the scale loses 0.5 x 0.01.
    EXPECT_NEAR(501.0f, fall->GetPosition().x, 1e-3f);
    EXPECT_NEAR(390.0f, fall->GetPosition().y, 1e-3f) << "moves with the old velocity";
    EXPECT_NEAR(-980.0f, fall->GetVelocity().y, 1e-3f) << "then gravity of 2000 a second squared";
    EXPECT_NEAR(0.05f, fall->GetRotation(), 1e-5f);
    EXPECT_NEAR(0.995f, fall->GetScale(), 1e-5f);
    Frames(49);
    EXPECT_NEAR(0.0f, fall->GetVelocity().y, 1e-2f) << "the top of the throw after half a second";
    // Exact motion would reach 400 - 500 + 250 = 150. Moving with the old velocity in each of the
    // 50 steps overshoots by 5, to 145, which the tolerance of 6 takes in.
    EXPECT_NEAR(150.0f, fall->GetPosition().y, 6.0f);
    // From there 850 units of free fall: sqrt(2 x 850 / 2000) = 0.92 s.
    int frames = 0;
    while (Falls() > 0 && frames < 200)
    {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(92, frames, 2);
}

TEST_F(StackerFxTest, FallImageLeavesATrailCopyEveryPeriod)
{
    new TVLStFxFallImage(kImage, TVec2(500, 100), TVec2(0, 0), 0.0f, 0.0f, 0.05f);
    Frames(4);
    EXPECT_EQ(0u, Trails());
    Frames(1);
    EXPECT_EQ(1u, Trails());
    Frames(5);
    // The first copy is only 0.05 s old and still fading when the second appears, so both are
    // counted.
    EXPECT_EQ(2u, Trails());
}

TEST_F(StackerFxTest, FlightBowsTowardsLargerY)
{
    struct TCase
    {
        TVec2 start;
        TVec2 target;
        TVec2 control;
    };
    // The control point lies a third of the flight's length off its middle, at a right angle: 400
    // units from (100, 100) to (500, 100) give (300, 233.3). Flights to the left and right both
    // bow to larger y, so the side depends on the direction.
    const float third = 400.0f / 3.0f;
    const TCase cases[] = {
        {{100, 100}, {500, 100}, {300, 100 + third}}, // to the right
        {{500, 100}, {100, 100}, {300, 100 + third}}, // to the left
        {{100, 500}, {100, 100}, {100 + third, 300}}, // straight up
        {{100, 100}, {100, 500}, {100 - third, 300}}, // straight down: sideways, y unchanged
    };
    for (const TCase& c : cases)
    {
        TVLStFxFlyImage flight(kImage, c.start, c.target, 0.05f, 1.0f, 1.0f, 0.0f);
        EXPECT_NEAR(c.control.x, flight.GetControlPoint().x, 0.01f);
        EXPECT_NEAR(c.control.y, flight.GetControlPoint().y, 0.01f);
        // The flight lives on the stack but is listed in the pool, so it is taken out before its
        // scope ends and the pool is left with no pointer to it.
        TStorage<TVLStFxFlyImage>::mHolder.erase(&flight);
    }
    // The second point is the control point, and at one half the weights are 1/4, 1/2 and 1/4: x
    // is 0.25 + 25 + 2.25 = 27.5.
    EXPECT_EQ(TVec2(27.5f, 27.75f), TVLStFxFlyImage::GetCurveValue(TVec2(1, 2), TVec2(50, 50), TVec2(9, 9), 0.5f));
}

TEST_F(StackerFxTest, FlightTakesItsLengthOverEightHundredSecondsAfterTheDelay)
{
    // 400 units, 0.1 s of delay: invisible and still for 10 frames, then 50 frames of flight.
    auto* flight = new TVLStFxFlyImage(kImage, TVec2(100, 300), TVec2(500, 300), 0.05f, 1.0f, 0.5f, 0.1f);
    EXPECT_EQ(TVLStFxFlyImage::kLayer, flight->GetSprite()->GetLayer());
    Frames(9);
    EXPECT_FALSE(flight->IsStarted());
    EXPECT_FLOAT_EQ(0.0f, flight->GetSprite()->mDrawSpec.mAlpha);
    EXPECT_EQ(TVec2(100, 300), flight->GetPosition());
    EXPECT_EQ(0u, Trails());
    Frames(2);
    EXPECT_TRUE(flight->IsStarted());
    EXPECT_FLOAT_EQ(1.0f, flight->GetSprite()->mDrawSpec.mAlpha);
    EXPECT_NEAR(0.1f, flight->GetRotation(), 1e-3f) << "10 radians a second";
    // Eleven frames have passed, ten of them delay. With these 24 the flight has had 25 of its 50
    // frames, so the scale is 1 - 0.5 / 2 = 0.75; 24 more make 49, just short of landing.
    Frames(24);
    EXPECT_NEAR(0.75f, flight->GetScale(), 0.02f) << "half way, half way between the scales";
    EXPECT_GT(Trails(), 0u);
    Frames(24);
    EXPECT_EQ(1u, Flights());
    Frames(2);
    EXPECT_EQ(0u, Flights()) << "400 units in half a second";
}

TEST_F(StackerFxTest, FlightWithoutLengthEndsAtItsFirstStepAfterTheDelay)
{
    new TVLStFxFlyImage(kImage, TVec2(300, 300), TVec2(300, 300), 0.05f, 1.0f, 1.0f, 0.02f);
    Frames(1);
    EXPECT_EQ(1u, Flights());
    // The delay of 0.02 s takes two frames, and a length of 0 leaves no flight time after it; the
    // third frame allows for rounding.
    Frames(2);
    EXPECT_EQ(0u, Flights());
}

TEST_F(StackerFxTest, NothingMovesWhileTheGameClockStands)
{
    auto* flight = new TVLStFxFlyImage(kImage, TVec2(100, 300), TVec2(500, 300), 0.05f, 1.0f, 1.0f, 0.0f);
    auto* fall = new TVLStFxFallImage(kImage, TVec2(500, 400), TVec2(0, -100), 1.0f, 0.0f, 0.05f);
    TUtils::GetInstance()->GetTimer(TUtils::kGameClock).SetPause(true);
    Frames(20);
    EXPECT_EQ(TVec2(100, 300), flight->GetPosition());
    EXPECT_EQ(TVec2(500, 400), fall->GetPosition());
    // Twenty frames of 10 ms would cover four trail periods of 0.05 s, but none passes on a paused
    // clock.
    EXPECT_EQ(0u, Trails());
}

TEST_F(StackerFxTest, PoolsAreAllGoneOnlyWhenEveryEffectHasEnded)
{
    EXPECT_TRUE(stacker_fx::AllGone());
    new TVLStFxFlyImage(kImage, TVec2(100, 300), TVec2(180, 300), 0.05f, 1.0f, 1.0f, 0.0f);
    EXPECT_FALSE(stacker_fx::AllGone());
    Frames(11); // the flight lands after 0.1 s, its trail copies fade 0.1 s later
    EXPECT_EQ(0u, Flights());
    EXPECT_FALSE(stacker_fx::AllGone()) << "its trail still fades";
    Frames(20);
    EXPECT_TRUE(stacker_fx::AllGone());
}

class StackerBombScriptTest : public StackerFxTest, public ::testing::WithParamInterface<const char*>
{
};

// Nobody stops the bomb's effects: each bursts where it is put and leaves its pool by itself.
TEST_P(StackerBombScriptTest, BurstsWhereItIsPutAndEndsByItself)
{
    // The capture starts before the effect is made, so messages from loading its script are caught
    // too.
    Testing::TDebugCapture capture;
    auto* stars = new TVLMgFxStars(GetParam(), 5500);
    ASSERT_TRUE(stars->GetParticles());
    stars->SetPosition(TVec2(400, 600));
    size_t most = 0;
    int frames = 0;
    // The pool is asked for the pointer before each use, since the effect may be gone after any
    // frame. The loop allows 60 frames, more than the 40 accepted below, so a slow script fails
    // the check instead of hanging.
    for (; frames < 60 && TStorage<TVLMgFxStars>::mHolder.count(stars) != 0; ++frames)
    {
        // The peak is kept because no particles are left to count once the effect has ended.
        most = std::max<size_t>(most, stars->GetParticles()->GetSystem().GetParticleCount());
        ClockFrame(50, [](float) {
            if (TFxSpriteAnimTask* task = TFxSprite::GetAnimTask())
                task->Animate();
            stacker_fx::UpdateAll();
        });
    }
    EXPECT_GT(most, 10u);
    EXPECT_LT(frames, 40) << "gone within 2 s";
    // Leaving out the first letter matches the word with a capital or without.
    EXPECT_FALSE(capture.Contains("rror")) << capture.Text();
}

INSTANTIATE_TEST_SUITE_P(BombScripts, StackerBombScriptTest,
                         ::testing::Values("fx/mg_stacker_bomb_explosion.lua", "fx/mg_stacker_bomb_sparkles.lua"));

// A run cut short leaves flights, falls, trails, stars and a time bonus in the air: all go, and
// the bonus takes nothing off the next run's time, since it counts only on arrival.
TEST_F(StackerFxTest, DestroyAllEmptiesEveryPoolAndABonusCutShortCountsNothing)
{
    TDataContainer::GetInstance()->SetFloat("stacker_mg_curr_time_bonus", 5.0f);
    auto* bonus = new TVLMgFxBonus("minigame_stacker/heart", TVec2(500, 400), TVec2(100, 700), 0.05f, 1, 1, 0);
    bonus->SetKey("stacker_mg_curr_time_bonus");
    bonus->SetValue(5.0f);
    new TVLStFxFlyImage(kImage, TVec2(100, 300), TVec2(500, 300), 0.05f, 1.0f, 1.0f, 0.0f);
    new TVLStFxFallImage(kImage, TVec2(500, 400), TVec2(0, -100), 1.0f, 0.0f, 0.05f);
    new TVLMgFxStars("fx/mg_stacker_bomb_sparkles.lua", 6001);
    // A tenth of a second covers two trail periods of 0.05 s, so the trail pool has something to
    // lose as well.
    Frames(10);
    EXPECT_FALSE(TStorage<TFxMoution>::mHolder.empty());
    stacker_fx::DestroyAll();
    EXPECT_TRUE(stacker_fx::AllGone());
    EXPECT_FLOAT_EQ(5.0f, TDataContainer::GetInstance()->GetFloat("stacker_mg_curr_time_bonus", 0));
    // The key is read again after another second of frames, so a late subtraction would show too.
    Frames(100);
    EXPECT_FLOAT_EQ(5.0f, TDataContainer::GetInstance()->GetFloat("stacker_mg_curr_time_bonus", 0));
}

} // namespace
