// A plate's picture flying to the set counter: its bowed path, its delay, its trail and stars,
// a flight without length, and stars that run out before their flight ends.
#include <gtest/gtest.h>

#include "minigames/flip_the_plate/flyimage.h"
#include "minigames/framework/fxstars.h"
#include "ox/prefsdb.h"
#include "support/minigame_fixture.h"
#include "toolkit/moution.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

// Sends picture flights through their pool in 10 ms frames and checks where they are, how they
// look and when they leave. A flight enters its TStorage pool on construction, so most tests make
// it with new and leave the deleting to the pool. Its two star effects live in a pool of their own
// and can outlast it or go before it. The pools are shared static state, so TearDown empties the
// flights' pool between tests.
class FpFlyImageTest : public minigame_test::MinigameTest
{
protected:
    void TearDown() override
    {
        // Some tests end with a flight still under way. It goes before the base teardown, because
        // its destruction still reaches for its stars.
        TStorage<TVLFpFxFlyImage>::DestroyAll();
        MinigameTest::TearDown();
    }

    // Frames of 10 ms through the flights' pool, as the level runs it.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            ClockFrame(10, [](float) {
                // Update covers the whole pool before Remove deletes the flights that arrived, so
                // a pointer to a flight is dead after the frame in which it lands.
                TStorage<TVLFpFxFlyImage>::ForEach(&TVLFpFxFlyImage::Update);
                TStorage<TVLFpFxFlyImage>::Remove();
            });
    }
    static size_t Flights() { return TStorage<TVLFpFxFlyImage>::mHolder.size(); }
};

TEST_F(FpFlyImageTest, PathBowsToTheSideOfItsDirection)
{
    struct TCase
    {
        TVec2 start;
        TVec2 target;
        TVec2 control;
    };
    // The control point lies a third of the flight's length to the side of its midpoint: for 400
    // pixels straight up, 133.3 to the right of (100, 300).
    const float third = 400.0f / 3.0f;
    const TCase cases[] = {
        {{100, 500}, {100, 100}, {100 + third, 300}}, // straight up: x not negative
        {{100, 100}, {100, 500}, {100 - third, 300}}, // straight down
        {{500, 100}, {100, 100}, {300, 100 + third}}, // to the left: x negative
        {{100, 100}, {500, 100}, {300, 100 + third}}, // to the right
    };
    for (const TCase& c : cases)
    {
        TVLFpFxFlyImage flight("minigame_flip_the_plate/heart", c.start, c.target, 0.05f, 1.0f, 1.0f, 0.0f);
        EXPECT_NEAR(c.control.x, flight.GetControlPoint().x, 0.01f);
        EXPECT_NEAR(c.control.y, flight.GetControlPoint().y, 0.01f);
        // The constructor put this local object into the pool. It must come out before its scope
        // ends, or TearDown would delete a stack object.
        TStorage<TVLFpFxFlyImage>::mHolder.erase(&flight);
    }
    EXPECT_EQ(TVec2(1, 2), TVLFpFxFlyImage::GetCurveValue(TVec2(1, 2), TVec2(50, 50), TVec2(9, 9), 0.0f));
    EXPECT_EQ(TVec2(9, 9), TVLFpFxFlyImage::GetCurveValue(TVec2(1, 2), TVec2(50, 50), TVec2(9, 9), 1.0f));
    // Half way, the start and target weigh a quarter each and the control point a half: x = 0.25 +
    // 25 + 2.25 = 27.5.
    EXPECT_EQ(TVec2(27.5f, 27.75f), TVLFpFxFlyImage::GetCurveValue(TVec2(1, 2), TVec2(50, 50), TVec2(9, 9), 0.5f));
}

TEST_F(FpFlyImageTest, FliesAtEightHundredPixelsASecondAndLeavesItsPoolOnArrival)
{
    auto* flight = new TVLFpFxFlyImage("minigame_flip_the_plate/pirate_ship/plate_1", TVec2(100, 500), TVec2(100, 100),
                                       0.05f, 1.0f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(0.0f, flight->GetSprite()->mDrawSpec.mAlpha) << "invisible until it starts";
    Frames(1);
    EXPECT_TRUE(flight->IsStarted());
    EXPECT_FLOAT_EQ(1.0f, flight->GetSprite()->mDrawSpec.mAlpha);
    EXPECT_NEAR(0.1f, flight->GetAngle(), 1e-4f) << "10 radians a second";
    // One frame of 10 ms covers 8 of the 400 pixels, so the curve is read at 0.02.
    const TVec2 expected =
        TVLFpFxFlyImage::GetCurveValue(TVec2(100, 500), flight->GetControlPoint(), TVec2(100, 100), 8.0f / 400.0f);
    EXPECT_NEAR(expected.x, flight->GetPosition().x, 0.01f);
    EXPECT_NEAR(expected.y, flight->GetPosition().y, 0.01f);
    Frames(24);
    EXPECT_NEAR(0.75f, flight->GetScale(), 0.02f) << "half way, half way between the scales";
    ASSERT_EQ(1u, Flights());
    // Frame 50 completes the 400 pixels; the 51st leaves room for rounding in the summed steps.
    Frames(26);
    EXPECT_EQ(0u, Flights()) << "400 pixels in half a second";
}

TEST_F(FpFlyImageTest, DelayedFlightStaysStillAndInvisibleAndTrailsOnlyOnceStarted)
{
    auto* flight =
        new TVLFpFxFlyImage("minigame_flip_the_plate/heart", TVec2(200, 200), TVec2(600, 200), 0.05f, 1.0f, 1.0f, 0.1f);
    // 90 ms of the 100 ms delay. The checks step over the tenth frame, where rounding could decide
    // either way.
    Frames(9);
    EXPECT_FALSE(flight->IsStarted());
    EXPECT_EQ(TVec2(200, 200), flight->GetPosition());
    EXPECT_FLOAT_EQ(0.0f, flight->GetSprite()->mDrawSpec.mAlpha);
    EXPECT_TRUE(TStorage<TFxMoution>::mHolder.empty());
    Frames(2);
    EXPECT_TRUE(flight->IsStarted());
    // By now the flight has run for longer than its trail period of 0.05 s, so a first copy is
    // due.
    Frames(5);
    EXPECT_FALSE(TStorage<TFxMoution>::mHolder.empty()) << "the trail begins with the flight";
}

TEST_F(FpFlyImageTest, FlightWithoutLengthArrivesOnItsFirstStep)
{
    // The pointer is not kept, since the pool deletes the flight within the single frame below.
    new TVLFpFxFlyImage("minigame_flip_the_plate/heart", TVec2(300, 300), TVec2(300, 300), 0.05f, 1.0f, 1.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(0u, Flights());
}

TEST_F(FpFlyImageTest, StarsOfTheFlightFollowItAndAreStoppedWhenItEnds)
{
    auto* flight =
        new TVLFpFxFlyImage("minigame_flip_the_plate/heart", TVec2(100, 500), TVec2(100, 100), 0.05f, 1.0f, 1.0f, 0.0f);
    ASSERT_EQ(2u, TStorage<TVLMgFxStars>::mHolder.size());
    TVLMgFxStars* stars = flight->GetStars(0);
    ASSERT_NE(nullptr, stars);
    Frames(1);
    EXPECT_FALSE(stars->IsStopping());
    // This deletes the flight but not its stars, so the pointer to them stays valid for the next
    // check.
    TStorage<TVLFpFxFlyImage>::DestroyAll();
    EXPECT_TRUE(stars->IsStopping()) << "they run out in their own pool";
}

// Run under the address checker: the stars' pool deletes them while their flight still flies,
// and the flight must neither move nor stop them afterwards.
TEST_F(FpFlyImageTest, StarsDeletedByTheirPoolMidFlightAreLeftAlone)
{
    auto* flight =
        new TVLFpFxFlyImage("minigame_flip_the_plate/heart", TVec2(100, 500), TVec2(100, 100), 0.05f, 1.0f, 1.0f, 0.0f);
    Frames(2);
    TStorage<TVLMgFxStars>::DestroyAll();
    EXPECT_EQ(nullptr, flight->GetStars(0));
    EXPECT_EQ(nullptr, flight->GetStars(1));
    // These frames move the flight, and the DestroyAll below ends it: the two moments at which it
    // would touch its stars.
    Frames(3);
    EXPECT_EQ(1u, Flights());
    TStorage<TVLFpFxFlyImage>::DestroyAll();
    EXPECT_TRUE(TStorage<TVLMgFxStars>::mHolder.empty());
}

} // namespace
