// The trash bin of the pirate ship: what a throw takes from which hand, what it costs, the
// sound, the bin filling frame by frame and emptying when full, and where it is touched.
#include <gtest/gtest.h>

#include <string>

#include "ox/drawspec.h"
#include "pirateship/sim/scoresys.h"
#include "pirateship/sim/trashbin.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"

namespace {

using restaurant_test::Where;
using VT51::TPoint;
using VT51::TVec2;

// Dishes carry hearts, so a kept one can be checked whole.
TPSItemInfo BinItem(int code)
{
    // The threshold gives code 1100 three hearts and code 12 none.
    return TPSItemInfo{0, 0, code, 0, code > 100 ? 3 : 0};
}

class PSTrashSt : public ps_test::PSTest
{
protected:
    void SetUp() override
    {
        ps_test::PSTest::SetUp();
        // The log is a global switch, so it is turned on for each test here and off again in
        // TearDown, before the base class cleans up.
        TScoreKeeper::SetEventLog(true);
    }
    void TearDown() override
    {
        TScoreKeeper::SetEventLog(false);
        ps_test::PSTest::TearDown();
    }
};

TEST_F(PSTrashSt, DirtyDishesAndBurntFoodGoFirstAndOnlyFoodCosts)
{
    struct Case
    {
        int first, second;
        int firstAfter, secondAfter;
        int lostFood; // -1: nothing thrown
    };
    // Each row gives the hands before, the hands after and the food lost. In {19, 12, 0, 12, 1}
    // the first hand is emptied, the second kept and one food charged; in {15, 22, 15, 0, 1} it is
    // the second hand that goes.
    const Case cases[] = {
        {3, 1100, 0, 1100, 0},                      // a dirty plate goes, the dish stays, nothing to pay
        {1100100, 21100, 0, 0, 2},                  // two dishes, both lost
        {19, 12, 0, 12, 1},                         // burnt food goes, the raw food stays
        {15, 22, 15, 0, 1},        {2, 3, 0, 0, 0}, // two dirty dishes
        {23, 0, 0, 0, 1},          {0, 5, 0, 0, 1}, // a cola alone
        {0, 0, 0, 0, -1},                           // empty hands: nothing happens
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.first << " + " << c.second);
        // A new bin for each row starts at frame 0, so the throws of earlier rows cannot fill it
        // up.
        TPSTrashSt bin;
        // The call empties the items it is given, so the trial gets its own pair and the real
        // throw below a fresh one.
        TPSItemInfo trial1 = BinItem(c.first), trial2 = BinItem(c.second);
        EXPECT_EQ(c.lostFood >= 0, bin.AquireKettaItem(trial1, trial2, true));
        EXPECT_EQ(c.firstAfter, trial1.code) << "a trial changes the hands alike";
        EXPECT_EQ(c.secondAfter, trial2.code);

        VT51::Testing::TDebugCapture debug;
        // Sound count and frame are read after the trial and before the real throw, so the
        // differences below belong to that throw. The sound count runs on from row to row, which
        // is why only the difference is compared.
        const int sounds = Played(TPSTrashSt::kThrowSound);
        const int frame = bin.GetBinSprite()->GetCurrentFrame();
        TPSItemInfo first = BinItem(c.first), second = BinItem(c.second);
        EXPECT_EQ(c.lostFood >= 0, bin.AquireKettaItem(first, second, false));
        EXPECT_EQ(c.firstAfter, first.code);
        EXPECT_EQ(c.secondAfter, second.code);
        if (c.secondAfter)
        {
            EXPECT_EQ(BinItem(c.second).quality, second.quality) << "a kept item is kept whole";
        }
        EXPECT_EQ(c.lostFood >= 0 ? 1 : 0, Played(TPSTrashSt::kThrowSound) - sounds);
        EXPECT_EQ(frame + (c.lostFood >= 0 ? 1 : 0), bin.GetBinSprite()->GetCurrentFrame());
        if (c.lostFood > 0)
        {
            // The space after the number keeps a loss of 1 from matching 10 or more.
            EXPECT_TRUE(debug.Contains("Score event trash hands " + std::to_string(c.lostFood) + " ")) << debug.Text();
        }
        else
        {
            // This covers both 0, where something was thrown at no cost, and -1, where nothing was
            // thrown.
            EXPECT_FALSE(debug.Contains("Score event trash")) << debug.Text();
        }
    }
}

TEST_F(PSTrashSt, TheBinFillsFrameByFrameAndAFullOneEmpties)
{
    TPSTrashSt bin;
    const int frames = bin.GetBinSprite()->GetNumFrames();
    // With a single frame the loop below would not run and the filling would go untested.
    ASSERT_GE(frames, 2) << "the bin's picture shows how full it is";
    EXPECT_EQ(0, bin.GetBinSprite()->GetCurrentFrame());
    // The bin takes one throw less than it has frames: with 4 frames, three throws show frames 1,
    // 2 and 3, and the fourth starts the emptying. The empty items count as throws here too.
    for (int frame = 1; frame < frames; ++frame)
    {
        EXPECT_TRUE(bin.SetItem(TPSItemInfo{}));
        EXPECT_EQ(frame, bin.GetBinSprite()->GetCurrentFrame());
        EXPECT_FALSE(bin.GetBinSprite()->IsPlaying(0));
    }
    EXPECT_TRUE(bin.SetItem(TPSItemInfo{})) << "the throw into a full bin";
    EXPECT_TRUE(bin.GetBinSprite()->IsPlaying(0)) << "plays \"main\"";
    // Fifty frames of 20 ms give the animation one second to finish.
    for (int frame = 0; frame < 50; ++frame)
        Frame(20);
    EXPECT_FALSE(bin.GetBinSprite()->IsPlaying(0));
    EXPECT_EQ(0, bin.GetBinSprite()->GetCurrentFrame()) << "emptied";
    bin.SetItem(TPSItemInfo{});
    EXPECT_EQ(1, bin.GetBinSprite()->GetCurrentFrame()) << "and fills again";
}

TEST_F(PSTrashSt, TheBinStandsWhereItsFileSaysAndTheDropStaysPut)
{
    TPSTrashSt bin;
    const VT51::TDrawSpec spec;
    EXPECT_EQ(18, bin.GetObjectID());
    EXPECT_EQ(TVec2(960, 610), Where(*bin.GetBinSprite()));
    EXPECT_EQ(TVec2(926, 580), Where(*bin.GetWaterSprite()));
    EXPECT_EQ(41, bin.GetWaterSprite()->GetLayer());
    EXPECT_TRUE(bin.GetWaterSprite()->IsPlaying(0)) << "the drop drips";
    EXPECT_EQ(40, bin.GetBinSprite()->GetLayer());
    EXPECT_EQ(40, bin.GetLayer());
    EXPECT_EQ(TPoint(58, 36), bin.GetControlPoint());
    EXPECT_TRUE(bin.HitTest(TPoint(960, 600), spec));

    // Moving the bin takes its picture and touch box along, but the drop keeps the place it had.
    bin.SetPosition(TVec2(500, 500));
    EXPECT_EQ(TVec2(500, 500), Where(*bin.GetBinSprite()));
    EXPECT_EQ(TVec2(926, 580), Where(*bin.GetWaterSprite()));
    // This is 10 pixels above the new position, as (960, 600) was above the old one. The miss at
    // the old point shows that the box moved and did not just grow.
    EXPECT_TRUE(bin.HitTest(TPoint(500, 490), spec));
    EXPECT_FALSE(bin.HitTest(TPoint(960, 600), spec));
    // Unlike the position, the tint reaches both sprites.
    bin.SetTint(VT51::TColor(0.5f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(VT51::TColor(0.5f, 0.5f, 1.0f, 1.0f), bin.GetWaterSprite()->mDrawSpec.mTint);
    EXPECT_EQ(VT51::TColor(0.5f, 0.5f, 1.0f, 1.0f), bin.GetBinSprite()->mDrawSpec.mTint);
    // The point was a hit a moment ago, so the lock alone makes it miss.
    bin.mLocked = true;
    EXPECT_FALSE(bin.HitTest(TPoint(500, 490), spec));
}

} // namespace
