// The centre counter's item places on the pirate ship's counter file and the fixture's game
// clock: where each place stands, the heart a dish arrives with and loses, the fresh box, what
// is handed over and what a tap hits.
#include <gtest/gtest.h>

#include <string>

#include "ox/drawspec.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemplace.h"
#include "sim_helpers.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "toolkit/quality.h"

namespace {

using ps_test::kCoarseFrameMs;
// The counter file's heart times and the warning before a heart is lost.
constexpr float kBaseDecay = 20.0f;
constexpr float kUpgradedDecay = 40.0f;
constexpr float kPulseWarning = 5.0f;

TPSItemInfo Dish(int code, int quality = 0)
{
    TPSItemInfo item;
    item.code = code;
    item.quality = quality;
    return item;
}

class PSItemPlace : public ps_test::PSTest
{
protected:
    static bool MarkerShown(TPSItemPlace& place)
    {
        return place.GetDishPicture().GetQualityMark()->GetCircle()->IsVisible();
    }
    // A pulse is only seen while the marker shows.
    static bool Pulsing(TPSItemPlace& place)
    {
        return MarkerShown(place) && place.GetDishPicture().GetQualityMark()->mPulse != 0.0f;
    }
    // Game-clock frames for the seconds.
    void Run(TPSItemPlace& place, float seconds)
    {
        for (int i = 0; i < int(seconds * 1000.0f / kCoarseFrameMs + 0.5f); ++i)
            Frame(kCoarseFrameMs, [&](float dt) { place.Update(dt); });
    }

    // Game-clock frames until the dish has lost its heart, at most the seconds; the seconds run.
    float UntilHeartLost(TPSItemPlace& place, float seconds, float* pulseFrom = nullptr)
    {
        float run = 0.0f;
        while (place.GetItem().quality > 0 && run < seconds)
        {
            Frame(kCoarseFrameMs, [&](float dt) { place.Update(dt); });
            run += kCoarseFrameMs / 1000.0f;
            if (pulseFrom && *pulseFrom < 0.0f && Pulsing(place))
                *pulseFrom = run;
        }
        return run;
    }
};

TEST_F(PSItemPlace, EachPlaceStandsWhereTheCounterFileSays)
{
    TPSItemPlace single(101), left(201), right(202);
    EXPECT_EQ(21, single.GetObjectID());
    EXPECT_EQ(VT51::TVec2(512.0f, 330.0f), single.GetPosition());
    EXPECT_EQ(VT51::TPoint(32, 25), single.GetControlPoint());
    EXPECT_EQ(131, single.GetLayer()) << "the check marks stand above the dish and the box";
    EXPECT_EQ(VT51::TVec2(472.0f, 330.0f), left.GetPosition());
    EXPECT_EQ(VT51::TVec2(552.0f, 330.0f), right.GetPosition());
    EXPECT_FLOAT_EQ(kBaseDecay, single.GetDecayInterval());
    EXPECT_FALSE(single.GetBoxSprite()->IsVisible()) << "no fresh box before the upgrade";
}

TEST_F(PSItemPlace, ADishArrivesWithOneHeartAndIsHandedOverWithoutItsPlate)
{
    TPSItemPlace place(101);
    ASSERT_TRUE(place.SetItem(Dish(1000, 4)));
    EXPECT_EQ(1100, place.GetDishPicture().GetItem().code) << "the picture shows the plate";
    EXPECT_EQ(1000, place.GetItem().code);
    EXPECT_EQ(1, place.GetItem().quality) << "whatever quality it came with";
    EXPECT_TRUE(MarkerShown(place));
    TPSItemPlace cola(201);
    ASSERT_TRUE(cola.SetItem(Dish(5)));
    EXPECT_EQ(5, cola.GetItem().code);
}

TEST_F(PSItemPlace, WithHeartsDeniedADishShowsNoMarkerAndNeverPulses)
{
    TPSItemPlace place(101);
    place.SetDenyHeart(true);
    place.SetItem(Dish(1100100));
    EXPECT_EQ(0, place.GetItem().quality);
    EXPECT_FALSE(MarkerShown(place));
    bool pulsed = false;
    for (int i = 0; i < int((kBaseDecay + 1.0f) * 1000.0f / kCoarseFrameMs); ++i)
    {
        Frame(kCoarseFrameMs, [&](float dt) { place.Update(dt); });
        pulsed = pulsed || Pulsing(place);
    }
    EXPECT_FALSE(pulsed) << "never pulses visibly";
    EXPECT_FALSE(MarkerShown(place));
    EXPECT_EQ(1100000, place.GetItem().code) << "the dish stays, handed over without its plate";
}

// The heart goes after the decay time of the fresh-box level, within a frame, pulsing for the
// last five seconds; from the second box level on it stays for good.
TEST_F(PSItemPlace, TheHeartIsLostAfterTheDecayTimeOfTheFreshBox)
{
    struct Case
    {
        unsigned int box;
        float lostAfter; // 0: never
    } const cases[] = {{0, kBaseDecay}, {1, kUpgradedDecay}, {2, 0.0f}, {3, 0.0f}};
    for (const Case& test : cases)
    {
        TPSItemPlace place(101);
        place.Upgrade(test.box);
        place.SetItem(Dish(1100));
        float pulseFrom = -1.0f;
        const float run = UntilHeartLost(place, 2.0f * kUpgradedDecay, &pulseFrom);
        if (test.lostAfter > 0.0f)
        {
            EXPECT_NEAR(test.lostAfter, run, kCoarseFrameMs / 1000.0f + 0.001f) << "box " << test.box;
            EXPECT_NEAR(test.lostAfter - kPulseWarning, pulseFrom, kCoarseFrameMs / 1000.0f + 0.001f)
                << "box " << test.box;
            EXPECT_FALSE(MarkerShown(place)) << "box " << test.box;
            EXPECT_EQ(1000, place.GetItem().code) << "the dish stays without its heart";
        }
        else
        {
            EXPECT_EQ(1, place.GetItem().quality) << "box " << test.box;
            EXPECT_LT(pulseFrom, 0.0f) << "box " << test.box << " never pulses";
            EXPECT_TRUE(MarkerShown(place));
        }
        EXPECT_EQ(test.box > 0, place.GetBoxSprite()->IsVisible()) << "box " << test.box;
    }
}

TEST_F(PSItemPlace, TheFreshBoxShowsItsLevelsPicture)
{
    TPSItemPlace place(202);
    place.Upgrade(2);
    ASSERT_TRUE(place.GetBoxSprite()->GetTexture());
    EXPECT_NE(std::string::npos,
              std::string(place.GetBoxSprite()->GetTexture()->GetName().get_utf8()).find("main_center/fresh_box02"));
    EXPECT_TRUE(place.GetBoxSprite()->IsVisible());
    EXPECT_EQ(place.GetLayer() - 1, place.GetBoxSprite()->GetLayer());
}

TEST_F(PSItemPlace, EveryNewDishRestartsTheDecayTimerEvenARefusedOne)
{
    TPSItemPlace place(101);
    place.SetItem(Dish(1000));
    Run(place, 3.0f);
    EXPECT_NEAR(kBaseDecay - 3.0f, place.GetDecayTimer(), 0.001f);
    EXPECT_TRUE(place.SetItem(Dish(1100000))) << "a dish over a dish adds its pictures";
    EXPECT_EQ(1100000, place.GetItem().code);
    EXPECT_TRUE(place.GetDishPicture().GetComponent(1)->IsVisible()) << "the left part still shows";
    EXPECT_FLOAT_EQ(kBaseDecay, place.GetDecayTimer());
    Run(place, 3.0f);
    EXPECT_FALSE(place.SetItem(Dish(5))) << "a simple item over a dish";
    EXPECT_FLOAT_EQ(kBaseDecay, place.GetDecayTimer());
}

TEST_F(PSItemPlace, AnEmptyPlaceStopsItsTimer)
{
    TPSItemPlace place(101);
    Run(place, 3.0f);
    EXPECT_FLOAT_EQ(kBaseDecay, place.GetDecayTimer());
}

// The counter file's box (-36, -30)-(36, 22) around each place's position; strictly inside.
TEST_F(PSItemPlace, ATapHitsInsideTheBoxOfAnUnlockedPlace)
{
    TPSItemPlace left(201), right(202);
    const VT51::TDrawSpec spec;
    EXPECT_TRUE(left.HitTest(VT51::TPoint(472, 330), spec));
    EXPECT_FALSE(left.HitTest(VT51::TPoint(552, 330), spec));
    EXPECT_TRUE(right.HitTest(VT51::TPoint(552, 330), spec));
    EXPECT_FALSE(left.HitTest(VT51::TPoint(472 - 36, 330), spec)) << "on the edge";
    EXPECT_FALSE(left.HitTest(VT51::TPoint(472, 330 + 22), spec)) << "on the edge";
    EXPECT_TRUE(left.HitTest(VT51::TPoint(472 + 35, 330 + 21), spec));
    left.mLocked = true;
    EXPECT_FALSE(left.HitTest(VT51::TPoint(472, 330), spec)) << "locked";
}

TEST_F(PSItemPlace, APlaceTheFileDoesNotNameStandsAtTheOriginWithADebugLine)
{
    VT51::Testing::TDebugCapture debug;
    TPSItemPlace place(303);
    EXPECT_TRUE(debug.Contains("item_place303")) << debug.Text();
    EXPECT_EQ(VT51::TVec2(0.0f, 0.0f), place.GetPosition());
    EXPECT_TRUE(place.SetItem(Dish(1000)));
}

} // namespace
