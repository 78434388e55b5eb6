// Flights, trail pieces and quality markers on the game timer: the delay, arrival and its
// call-back, the sounds, short and zero-length flights, and the marker's turn and pulse.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effect_scene.h"
#include "toolkit/flights.h"
#include "toolkit/moution.h"
#include "toolkit/quality.h"

using namespace VT51;
using toolkit_test::EffectScene;

namespace {

// Flights take a plain function pointer and an int, which leaves no room for a capturing lambda,
// so the identifiers are collected in a global.
std::vector<int> gCalledBack;
void NoteCallBack(int identifier)
{
    gCalledBack.push_back(identifier);
}

class FlightsTest : public EffectScene
{
protected:
    void SetUp() override
    {
        EffectScene::SetUp();
        // Destroying an unfinished flight calls back too, so the TearDown of one test can still
        // add identifiers. Clearing here keeps them out of the next test.
        gCalledBack.clear();
    }
    void TearDown() override
    {
        TStorage<TFxFlyImage>::DestroyAll();
        TStorage<TFxFlyPlate>::DestroyAll();
        TStorage<TFxMoution>::DestroyAll();
        TStorage<TFxQuality>::DestroyAll();
        EffectScene::TearDown();
    }
    // One scene frame over the flight pools.
    void SceneFrame(uint32_t ms)
    {
        // Trail pieces are updated before the flights that leave them, so a piece made in this
        // frame is first updated in the next. Each pool is swept by Remove only after its ForEach,
        // as finished effects wait in a separate holder until then.
        Tick(ms);
        TStorage<TFxMoution>::ForEach(&TFxMoution::Update);
        TStorage<TFxMoution>::Remove();
        TStorage<TFxFlyImage>::ForEach(&TFxFlyImage::Update);
        TStorage<TFxFlyImage>::Remove();
        TStorage<TFxFlyPlate>::ForEach(&TFxFlyPlate::Update);
        TStorage<TFxFlyPlate>::Remove();
    }
};

TEST_F(FlightsTest, ADelayedFlightIsInvisibleUntilItStartsThenArrivesAndCallsBackOnce)
{
    new TFxFlyImage("fx/star", TVec2(100, 100), TVec2(400, 500), "", "", &NoteCallBack, 7, 0.5f);
    TFxFlyImage* flight = Only<TFxFlyImage>();
    ASSERT_TRUE(flight);
    // These frames add up to 440 ms, just short of the delay of 0.5 s. After the pause one more
    // frame of 100 ms makes 540 ms, and the flight starts.
    for (uint32_t ms : {100, 100, 100, 100, 40})
    {
        SceneFrame(ms);
        EXPECT_FALSE(flight->IsStarted());
        EXPECT_EQ(0.0f, flight->GetSprite()->mDrawSpec.mAlpha);
    }
    mTimer->SetPause(true);
    SceneFrame(5000);
    EXPECT_FALSE(flight->IsStarted()) << "paused time is no game time";
    mTimer->SetPause(false);
    SceneFrame(100);
    EXPECT_TRUE(flight->IsStarted());
    EXPECT_EQ(1.0f, flight->GetSprite()->mDrawSpec.mAlpha);
    EXPECT_FALSE(TStorage<TFxMoution>::mHolder.empty()) << "a flying image leaves a trail";

    // 500 px at 600 px/s: under a second.
    for (int i = 0; i < 10 && !TStorage<TFxFlyImage>::mHolder.empty(); ++i)
        SceneFrame(100);
    // The way is 300 across and 400 down, so 500 px, flown in about 0.83 s; ten frames are enough.
    // The flight is deleted by now and its pointer must not be used.
    EXPECT_TRUE(TStorage<TFxFlyImage>::mHolder.empty());
    EXPECT_EQ(std::vector<int>{7}, gCalledBack);
    SceneFrame(100);
    EXPECT_TRUE(TStorage<TFxMoution>::mHolder.empty()) << "trail pieces last 1/12 s";
}

TEST_F(FlightsTest, AFlightToItsOwnStartEndsOnItsFirstFrameAtTheEnd)
{
    new TFxFlyImage("fx/star", TVec2(50, 60), TVec2(50, 60), "", "", &NoteCallBack, 3, 0.0f);
    TFxFlyImage* flight = Only<TFxFlyImage>();
    // The steps of a frame are done by hand, because Remove would delete the flight before its
    // position could be read. With no distance there is no direction to compute, and a NaN from
    // dividing by the zero length would fail the position checks.
    Tick(16);
    flight->Update();
    EXPECT_FLOAT_EQ(50.0f, flight->GetPosition().x);
    EXPECT_FLOAT_EQ(60.0f, flight->GetPosition().y);
    EXPECT_EQ(1u, TStorage<TFxFlyImage>::mRemoveHolder.size());
    TStorage<TFxFlyImage>::Remove();
    EXPECT_EQ(std::vector<int>{3}, gCalledBack);
}

TEST_F(FlightsTest, AShortPlateFlightArrives)
{
    new TFxFlyPlate("fx/plate", TVec2(100, 100), TVec2(110, 100), "", "", &NoteCallBack, 1, 0.0f);
    // The limit of 60 frames, just under a second, turns a flight that never arrives into a
    // failure and not an endless loop.
    for (int i = 0; i < 60 && !TStorage<TFxFlyPlate>::mHolder.empty(); ++i)
        SceneFrame(16);
    EXPECT_TRUE(TStorage<TFxFlyPlate>::mHolder.empty()) << "a 10 px flight must not stall";
    EXPECT_EQ(std::vector<int>{1}, gCalledBack);
    EXPECT_TRUE(TStorage<TFxMoution>::mHolder.empty()) << "a plate leaves no trail";
}

TEST_F(FlightsTest, APlateRisesSlowingThenFallsSpeedingUp)
{
    new TFxFlyPlate("fx/plate", TVec2(100, 100), TVec2(700, 400), "", "", nullptr, 1, 0.0f);
    TFxFlyPlate* plate = Only<TFxFlyPlate>();
    // Both lists start with the state before the first frame and grow together, so an index found
    // in one is valid in the other.
    std::vector<float> heights{plate->GetPosition().y}, speeds{plate->GetSpeed()};
    while (!TStorage<TFxFlyPlate>::mHolder.empty())
    {
        SceneFrame(16);
        // Asked again after the frame, since that frame may have deleted the plate.
        if (!TStorage<TFxFlyPlate>::mHolder.empty())
        {
            heights.push_back(plate->GetPosition().y);
            speeds.push_back(plate->GetSpeed());
        }
    }
    ASSERT_GT(heights.size(), 4u);
    // The y axis points down, so the highest place is the smallest y. The checks that follow put
    // it strictly inside the flight, which makes both the rise and the fall real and top - 1 a
    // valid index.
    const size_t top = size_t(std::min_element(heights.begin(), heights.end()) - heights.begin());
    ASSERT_GT(top, 0u);
    ASSERT_LT(top, heights.size() - 1);
    EXPECT_LT(speeds[top - 1], speeds[0]) << "slower while rising";
    EXPECT_GT(speeds.back(), speeds[top]) << "faster while falling";
}

TEST_F(FlightsTest, DestroyAllCallsBackUnfinishedFlights)
{
    // Three states are destroyed together: a flight under way, one still waiting out its delay of
    // 2 s, and one without a call-back, which must be passed over. At 16 ms none has arrived.
    new TFxFlyImage("fx/star", TVec2(0, 0), TVec2(900, 0), "", "", &NoteCallBack, 4, 0.0f);
    new TFxFlyPlate("fx/plate", TVec2(0, 0), TVec2(900, 0), "", "", &NoteCallBack, 5, 2.0f);
    new TFxFlyImage("fx/star", TVec2(0, 0), TVec2(900, 0), "", "", nullptr, 6, 0.0f);
    SceneFrame(16);
    TStorage<TFxFlyImage>::DestroyAll();
    TStorage<TFxFlyPlate>::DestroyAll();
    // Sorted because the order in which a pool destroys its flights is not part of the rule.
    std::sort(gCalledBack.begin(), gCalledBack.end());
    EXPECT_EQ((std::vector<int>{4, 5}), gCalledBack);
}

TEST_F(FlightsTest, QualityMarkerTurnsWhileShownAndPulsesUntilHidden)
{
    auto* marker = new TFxQuality();
    EXPECT_FALSE(marker->GetCircle()->IsVisible());
    marker->SetPosition(TVec2(30, 40));
    marker->SetVisible(true);
    Tick(100);
    marker->Update();
    // The marker turns by 4 per second of game time, so 100 ms give 0.4.
    EXPECT_FLOAT_EQ(0.4f, marker->GetAngle());
    EXPECT_FLOAT_EQ(30.0f, marker->GetCircle()->mDrawSpec.mMatrix[2].x);

    mTimer->SetPause(true);
    Tick(100);
    marker->Update();
    EXPECT_FLOAT_EQ(0.4f, marker->GetAngle()) << "paused";
    mTimer->SetPause(false);

    marker->mPulse = 1.0f;
    // The starting values lie outside the pulse's range, so the first reading replaces both. Over
    // 40 frames of 25 ms, one second, the scale has to reach 0.9 and 1.1 and never pass them.
    float low = 2.0f, high = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        Tick(25);
        marker->Update();
        low = std::min(low, marker->GetScale());
        high = std::max(high, marker->GetScale());
    }
    EXPECT_FLOAT_EQ(0.9f, low);
    EXPECT_FLOAT_EQ(1.1f, high);

    // The second of pulsing has turned the marker well past 0.4, so reading exactly 0.4 after one
    // more 100 ms shows that the turn began anew.
    marker->SetVisible(false);
    marker->Update();
    marker->SetVisible(true);
    Tick(100);
    marker->Update();
    EXPECT_FLOAT_EQ(0.4f, marker->GetAngle()) << "shown again, the turn starts from 0";
    EXPECT_FLOAT_EQ(1.0f, marker->GetScale()) << "hiding stopped the pulse";
    EXPECT_EQ(0.0f, marker->mPulse);
}

// An owner's marker goes when the owner does; a release that comes after the pool has deleted
// the marker (the level went first) touches no other marker, not even one the pool has since
// made at the very address (as a stale serial number stands for here).
TEST_F(FlightsTest, AnOwnersReleaseTouchesOnlyTheMarkerItWasGiven)
{
    TFxQuality* mark = nullptr;
    {
        TFxQualityMark owned;
        mark = owned.get();
        owned->SetVisible(true);
        ASSERT_EQ(mark, Only<TFxQuality>());
    }
    // Release hides the marker at once but leaves the deletion to Remove, so the pointer can still
    // be read here.
    EXPECT_FALSE(mark->GetCircle()->IsVisible()) << "hidden";
    TStorage<TFxQuality>::Remove();
    EXPECT_TRUE(TStorage<TFxQuality>::mHolder.empty()) << "and deleted";

    {
        TFxQualityMark early;
        // The owner is left with a pointer to a deleted marker, and its destructor runs right
        // after this. The release therefore has to find out from the pool whether the marker
        // exists before touching it.
        TStorage<TFxQuality>::DestroyAll(); // the level goes before the owner
    }
    auto* other = new TFxQuality();
    other->SetVisible(true);
    // The address matches a live marker but the serial number does not, so nothing may happen: the
    // marker is still in the pool and visible after Remove. With its own serial number the same
    // call hides it.
    TFxQuality::Release(other, other->GetSerial() - 1);
    TStorage<TFxQuality>::Remove();
    ASSERT_EQ(other, Only<TFxQuality>());
    EXPECT_TRUE(other->GetCircle()->IsVisible());
    TFxQuality::Release(other, other->GetSerial());
    EXPECT_FALSE(other->GetCircle()->IsVisible());
}

} // namespace
