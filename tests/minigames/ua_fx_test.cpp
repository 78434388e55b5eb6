// The up-in-the-air flights: the collect flight to the ticket (and how landed products reach
// the status panel one at a time), the dish flight with its trail and stars, the fall, and the
// pools they live in.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "minigames/framework/fxstars.h"
#include "minigames/up_in_the_air/fxcollectimage.h"
#include "minigames/up_in_the_air/fxfallimage.h"
#include "minigames/up_in_the_air/fxflyimage.h"
#include "support/restaurant_fixture.h"
#include "toolkit/moution.h"
#include "toolkit/spriteholder.h"
#include "ua_fixture.h"

using namespace VT51;
using restaurant_test::Where;
using ua_test::Data;

namespace {

const char* const kTexture = "minigame_up_in_the_air/{world}/products/soup_clam";

class UaFxTest : public ua_test::UaTest
{
protected:
    // One frame of the game clock through the three pools, as the level runs them.
    void PoolFrame()
    {
        ClockFrame(kFrameMs, [](float) {
            TStorage<TVLUaFxCollectImage>::ForEach(&TVLUaFxCollectImage::Update);
            TStorage<TVLUaFxCollectImage>::Remove();
            TStorage<TVLUaFxFlyImage>::ForEach(&TVLUaFxFlyImage::Update);
            TStorage<TVLUaFxFlyImage>::Remove();
            TStorage<TVLUaFxFallImage>::ForEach(&TVLUaFxFallImage::Update);
            TStorage<TVLUaFxFallImage>::Remove();
        });
    }
    // Frames until every flight has gone; the seconds it took.
    float RunOut(int maxFrames = 1000)
    {
        int frames = 0;
        for (; frames < maxFrames && !ua_test::UaPoolsEmpty(); ++frames)
            PoolFrame();
        EXPECT_TRUE(ua_test::UaPoolsEmpty());
        return float(frames * kFrameMs) / 1000.0f;
    }
};

TEST_F(UaFxTest, CollectFlightBowsToOneSideAndLandsAfterItsDelayAt1200PixelsASecond)
{
    const TVec2 from(100.0f, 500.0f);
    const TVec2 to(700.0f, 500.0f);
    auto* flight = new TVLUaFxCollectImage(3, kTexture, from, to, 1.0f, 1.0f, 0.1f);
    EXPECT_EQ(1u, TStorage<TVLUaFxCollectImage>::mHolder.size());
    // The curve bows to one side by a third of the way: the control point 200 px below the middle.
    EXPECT_EQ(TVec2(400.0f, 700.0f), flight->GetFlight().GetPath().GetControl());
    EXPECT_FLOAT_EQ(0.0f, flight->GetSprite()->mDrawSpec.mAlpha);
    EXPECT_EQ(from, Where(*flight->GetSprite()));
    EXPECT_EQ(TVec2(130.0f, 550.0f), Where(*flight->GetShadow()));

    for (int i = 0; i < 9; ++i)
        PoolFrame();
    EXPECT_FALSE(flight->GetFlight().IsStarted()) << "the delay runs first";
    EXPECT_FLOAT_EQ(0.0f, flight->GetSprite()->mDrawSpec.mAlpha);
    PoolFrame();
    PoolFrame();
    ASSERT_TRUE(flight->GetFlight().IsStarted());
    EXPECT_FLOAT_EQ(1.0f, flight->GetSprite()->mDrawSpec.mAlpha);
    EXPECT_FLOAT_EQ(0.2f, flight->GetShadow()->mDrawSpec.mAlpha);
    EXPECT_GT(Where(*flight->GetSprite()).y, from.y) << "bowed";

    EXPECT_NEAR(0.1f + 600.0f / 1200.0f - 0.11f, RunOut(), 0.021f) << "0.11 s gone already";
    EXPECT_EQ(3, Data().GetInt(uakeys::kCollectedProduct, 0)) << "the landed product reaches the panel";
}

TEST_F(UaFxTest, FlightOfNoLengthLandsOnItsFirstFrame)
{
    new TVLUaFxCollectImage(2, kTexture, TVec2(10.0f, 10.0f), TVec2(10.0f, 10.0f), 1.0f, 1.0f, 0.0f);
    PoolFrame();
    EXPECT_TRUE(TStorage<TVLUaFxCollectImage>::mHolder.empty());
    EXPECT_EQ(2, Data().GetInt(uakeys::kCollectedProduct, 0));
}

// The panel takes one landed product a frame through one key: two flights landing together
// reach it one after the other instead of the first being overwritten.
TEST_F(UaFxTest, TwoCollectFlightsLandingInOneFrameReachThePanelInTurn)
{
    new TVLUaFxCollectImage(1, kTexture, TVec2(100.0f, 100.0f), TVec2(400.0f, 100.0f), 1.0f, 1.0f, 0.0f);
    new TVLUaFxCollectImage(3, kTexture, TVec2(100.0f, 200.0f), TVec2(400.0f, 200.0f), 1.0f, 1.0f, 0.0f);
    RunOut();
    std::vector<int> filled;
    for (int frame = 0; frame < 5; ++frame)
    {
        // The level's frame, then the panel's.
        TVLUaFxCollectImage::DeliverLanded();
        if (const int product = Data().GetInt(uakeys::kCollectedProduct, 0); product != 0)
        {
            filled.push_back(product);
            Data().SetInt(uakeys::kCollectedProduct, 0);
        }
    }
    std::sort(filled.begin(), filled.end());
    EXPECT_EQ((std::vector<int>{1, 3}), filled);
    EXPECT_TRUE(TVLUaFxCollectImage::NoneWaiting());
}

// A flight cut short (its level ends, a replay starts) must not fill the next ticket.
TEST_F(UaFxTest, CollectFlightDestroyedBeforeItLandsReportsNothing)
{
    new TVLUaFxCollectImage(3, kTexture, TVec2(100.0f, 100.0f), TVec2(900.0f, 100.0f), 1.0f, 1.0f, 0.0f);
    PoolFrame();
    const size_t sprites = TSpriteHolder::GetInstance()->GetSprites().size();
    TStorage<TVLUaFxCollectImage>::DestroyAll();
    EXPECT_EQ(0, Data().GetInt(uakeys::kCollectedProduct, 0));
    EXPECT_TRUE(TVLUaFxCollectImage::NoneWaiting());
    EXPECT_EQ(sprites - 2, TSpriteHolder::GetInstance()->GetSprites().size()) << "image and shadow leave the overlay";
}

TEST_F(UaFxTest, DishFlightTrailsFadingCopiesAndTwoStarsAt800PixelsASecond)
{
    const TVec2 from(600.0f, 100.0f);
    const TVec2 to(200.0f, 100.0f);
    auto* flight = new TVLUaFxFlyImage(kTexture, from, to, 0.05f, 1.0f, 1.0f, 0.0f);
    // Leftwards the curve bows to the same side.
    EXPECT_EQ(TVec2(400.0f, 100.0f + 400.0f / 3.0f), flight->GetFlight().GetPath().GetControl());
    ASSERT_NE(nullptr, flight->GetStars(0));
    ASSERT_NE(nullptr, flight->GetStars(1));
    EXPECT_EQ(2u, TStorage<TVLMgFxStars>::mHolder.size());
    TVLMgFxStars* stars = flight->GetStars(0);

    for (int i = 0; i < 12; ++i)
        PoolFrame();
    EXPECT_FLOAT_EQ(1.0f, flight->GetSprite()->mDrawSpec.mAlpha);
    EXPECT_EQ(2u, TStorage<TFxMoution>::mHolder.size()) << "a fading copy every 0.05 s";
    EXPECT_GT(Where(*flight->GetSprite()).y, from.y);

    EXPECT_NEAR(400.0f / 800.0f - 0.12f, RunOut(), 0.021f) << "0.12 s gone already";
    EXPECT_TRUE(stars->IsStopping()) << "the stars die out after the flight";
}

TEST_F(UaFxTest, FallSpeedsUpToItsEndAndGoes)
{
    const TVec2 from(300.0f, 100.0f);
    auto* fall = new TVLUaFxFallImage(kTexture, from, TVec2(300.0f, 950.0f), 600.0f, 2000.0f);
    EXPECT_FLOAT_EQ(0.2f, fall->GetShadow()->mDrawSpec.mAlpha);
    EXPECT_EQ(TVec2(330.0f, 150.0f), Where(*fall->GetShadow()));
    PoolFrame();
    const float first = fall->GetPosition().y - from.y;
    PoolFrame();
    EXPECT_GT(fall->GetPosition().y - from.y - first, first) << "faster every frame";
    // From 600 px/s at 2000 px/s² the 850 px take 0.71 s, a little less in 10 ms steps.
    EXPECT_NEAR(0.69f, 0.02f + RunOut(), 0.03f);
}

} // namespace
