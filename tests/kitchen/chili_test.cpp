// The chili: it refills over its refill time while its gauge grows, is taken once when full,
// and glows while full.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kitchen/effects_fixture.h"
#include "kitchen/kitchen_helpers.h"
#include "restaurant/kitchen/chili.h"
#include "support/restaurant_level_parts.h"

using kitchen_test::DishOf;
using kitchen_test::KitchenEffectsTest;
using kitchen_test::TParsedXml;

namespace {

class KitchenChili : public KitchenEffectsTest
{
protected:
    // Takes the refill time as the text of the XML attribute, in seconds, and leaves a chili that
    // has just begun its first refill.
    void Make(const char* refill)
    {
        mXml = std::make_unique<TParsedXml>(std::string(R"(<level1 texture="restaurants/log_ride/kitchen/chili"
            texture_progress="restaurants/log_ride/kitchen/chili_progress" time_recharge=")") +
                                            refill + "\"/>");
        mChili = std::make_unique<TLRChili>();
        mChili->Init(mXml->Root(), nullptr);
    }
    void TearDown() override
    {
        // The chili goes before the base fixture is torn down; left to the member's destructor, it
        // would outlive that teardown. Resetting is harmless in a test that never called Make.
        mChili.reset();
        KitchenEffectsTest::TearDown();
    }
    // Updates of the seconds each (the game timer caps its own steps at 0.1 s).
    void Frames(int count, float seconds = 1.0f)
    {
        for (int i = 0; i < count; ++i)
            mChili->Update(seconds);
    }
    // The gauge's first row shown.
    int GaugeTop() const { return mChili->GetGauge()->mDrawSpec.mSrcRect.top; }

    // Kept as a member, and declared before the chili, so the tree whose root was given to Init
    // outlives it.
    std::unique_ptr<TParsedXml> mXml;
    std::unique_ptr<TLRChili> mChili;
};

// Time left goes 3, 2, 1, 0, -1. At exactly 0 the gauge is whole but the chili isn't filled yet;
// it takes the fourth frame to pass below 0.
TEST_F(KitchenChili, ThreeSecondsOfRefillInOneSecondFramesFillOnTheFourthAndGlow)
{
    Make("3");
    EXPECT_FALSE(mChili->IsFilled());
    EXPECT_EQ(76, GaugeTop()) << "empty at the start";
    for (int frame = 1; frame <= 3; ++frame)
    {
        Frames(1);
        EXPECT_FALSE(mChili->IsFilled()) << frame;
        EXPECT_FALSE(mChili->GetGlow()->IsVisible());
        EXPECT_FALSE(mChili->IsHighLighted());
    }
    EXPECT_EQ(0, GaugeTop()) << "time left 0: whole";
    Frames(1);
    EXPECT_TRUE(mChili->IsFilled());
    EXPECT_TRUE(mChili->IsHighLighted());
    EXPECT_TRUE(mChili->GetGlow()->IsVisible());
    EXPECT_EQ(0, GaugeTop()) << "overshot below 0: still whole, never a negative row";
}

TEST_F(KitchenChili, TheGaugeGrowsUpwardWithTheRefill)
{
    Make("4");
    int previous = GaugeTop();
    // The first row shown is 76 x time left / 4, so it goes 57, 38, 19, 0, a strict fall in each
    // frame.
    for (int frame = 1; frame <= 4; ++frame)
    {
        Frames(1);
        EXPECT_LT(GaugeTop(), previous);
        previous = GaugeTop();
    }
    // Four frames only bring the time left to 0; this fifth one fills the chili so that it can be
    // taken.
    Frames(1);
    ASSERT_TRUE(mChili->Take());
    // An update of zero seconds refreshes the gauge without using up any of the new refill.
    Frames(1, 0.0f);
    EXPECT_EQ(76, GaugeTop()) << "empty right after a take";
    Frames(1);
    EXPECT_EQ(57, GaugeTop()) << "a quarter of 76 rows after a quarter of the time";
}

TEST_F(KitchenChili, ATakeWhileRefillingAnswersFalseAndDoesNotRestartTheRefill)
{
    Make("3");
    Frames(2);
    EXPECT_FALSE(mChili->Take());
    EXPECT_FLOAT_EQ(1.0f, mChili->GetTimeLeft());
    // From 1 second left, two frames reach -1 and fill it. Had the refused take restarted the
    // refill, 1 of 3 seconds would still remain.
    Frames(2);
    EXPECT_TRUE(mChili->IsFilled());
}

TEST_F(KitchenChili, TwoTakesInOneFrameSpiceOneDish)
{
    Make("1");
    Frames(2);
    ASSERT_TRUE(mChili->IsFilled());
    EXPECT_TRUE(mChili->Take());
    EXPECT_FALSE(mChili->Take());
    // The first take put back the full refill time of 1 second.
    EXPECT_FLOAT_EQ(1.0f, mChili->GetTimeLeft());

    // The heroine offers it to her first dish that is not spiced yet.
    Frames(2);
    TLRDish spiced = DishOf({kProductSoupClam}), plain = DishOf({kProductSoupTomato});
    spiced.mSpiced = true;
    EXPECT_TRUE(restaurant_test::VisitChili(*mChili, spiced, plain));
    EXPECT_TRUE(plain.mSpiced);
    EXPECT_FALSE(restaurant_test::VisitChili(*mChili, spiced, plain)) << "empty again";
}

TEST_F(KitchenChili, ARefillTimeOf0FillsOnTheNextFrameWithTheGaugeWhole)
{
    Make("0");
    // Time left starts at 0, which isn't below 0, so even an instant refill needs one update with
    // some time in it.
    EXPECT_FALSE(mChili->IsFilled());
    Frames(1, 0.1f);
    EXPECT_TRUE(mChili->IsFilled());
    EXPECT_EQ(0, GaugeTop());
    EXPECT_TRUE(mChili->Take());
    // Called directly to compute the gauge while the time left is 0 again, before an update takes
    // it below.
    mChili->UpdateProgress();
    EXPECT_EQ(0, GaugeTop()) << "nothing to wait for: no division by 0";
    Frames(1, 0.1f);
    EXPECT_TRUE(mChili->IsFilled());
}

TEST_F(KitchenChili, ItStandsWhereItsFileSays)
{
    // A local chili built from the game's own data instead of Make's XML, so these numbers follow
    // that file and change with it.
    TLRChili chili;
    kitchen_test::Build(chili, "o_chili");
    EXPECT_FLOAT_EQ(8.0f, chili.GetRefillTime());
    EXPECT_EQ(kitchen_test::FilePosition("o_chili"), chili.GetPosition());
    EXPECT_EQ(30, chili.GetPicture()->GetLayer());
    EXPECT_EQ(-1, chili.GetGauge()->GetLayer()) << "behind the picture";
}

} // namespace
