// The meat chopper and its minced-meat tray as the level links them: every completed run fills
// the tray to its capacity, each take steps its picture down, and an empty tray hands out nothing.
#include <gtest/gtest.h>

#include "kitchen/effects_fixture.h"
#include "kitchen/kitchen_helpers.h"
#include "restaurant/kitchen/meatchopper.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "support/restaurant_level_parts.h"

using kitchen_test::Build;
using kitchen_test::KitchenEffectsTest;
using kitchen_test::TParsedXml;

namespace {

// Runs a meat chopper and a minced-meat tray joined by the same link the level makes, and checks
// how portions pass from one to the other. Chop puts raw meat on the chopper and updates it until
// the run ends; completing the run empties the chopper and fills the tray through the link. Take
// then removes one portion at a time, and the tray's picture follows the count. The tray needs no
// update for this, so Chop advances the chopper alone.
class KitchenMincedMeat : public KitchenEffectsTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before anything is built from the object files, and both
        // objects are built before they are linked.
        KitchenEffectsTest::SetUp();
        Build(mChopper, "o_meat_chopper");
        Build(mTray, "o_minced_meat"); // cutlet_raw, capacity 3, frames 0 to 3
        restaurant_test::LinkChopperToTray(mChopper, mTray);
    }
    // Raw meat on the chopper, minced over its 3 s.
    void Chop()
    {
        mChopper.Run(kProductMeatRaw);
        // Thirty frames of 0.1 s make up the 3 s run. The extra one covers rounding in the summed
        // time, and the limit keeps a run that never ends from hanging the test.
        for (int i = 0; i < 31 && mChopper.IsWork(); ++i)
            Frame(100, [this](float dt) { mChopper.Update(dt); });
        ASSERT_FALSE(mChopper.IsWork());
    }

    TLRMeatChopper mChopper;
    TLRMincedMeat mTray;
};

TEST_F(KitchenMincedMeat, ARunFillsTheTrayAndEachTakeStepsItDown)
{
    EXPECT_TRUE(mChopper.IsObjectID(kObjMeatChopper));
    EXPECT_TRUE(mChopper.IsObjectID(kObjStation));
    EXPECT_EQ(0, mTray.GetPortions());
    EXPECT_EQ(0, mTray.GetTray()->GetCurrentFrame());
    Chop();
    EXPECT_TRUE(mChopper.IsEmpty()) << "the chopper empties itself into the tray";
    ASSERT_EQ(3, mTray.GetPortions());
    EXPECT_EQ(3, mTray.GetTray()->GetCurrentFrame());
    EXPECT_EQ(3, mTray.GetGlow()->GetCurrentFrame());
    // No frame runs between a take and its checks, so Take itself has to set the picture to the
    // new count.
    for (int left = 2; left >= 0; --left)
    {
        EXPECT_EQ(kProductCutletRaw, mTray.Take());
        EXPECT_EQ(left, mTray.GetPortions());
        EXPECT_EQ(left, mTray.GetTray()->GetCurrentFrame());
    }
    EXPECT_EQ(kProductNone, mTray.Take()) << "empty: nothing";
    EXPECT_EQ(0, mTray.GetPortions());
    EXPECT_EQ(0, mTray.GetTray()->GetCurrentFrame());
}

// One portion is left after two takes, and a run brings the tray to 3, not to 1 + 3 = 4. A run
// onto a full tray leaves it at 3.
TEST_F(KitchenMincedMeat, ARunWhilePortionsRemainTopsUpToCapacityNotBeyond)
{
    Chop();
    mTray.Take();
    mTray.Take();
    ASSERT_EQ(1, mTray.GetPortions());
    Chop();
    EXPECT_EQ(3, mTray.GetPortions());
    Chop();
    EXPECT_EQ(3, mTray.GetPortions());
}

// The picture's frame is the number of portions, held at the last frame. With five frames,
// numbered 0 to 4, the counts 6, 5 and 4 all show frame 4, and only the third take, down to 3,
// changes the picture.
TEST_F(KitchenMincedMeat, ATrayHoldingMorePortionsThanFramesShowsItsLastFrame)
{
    TParsedXml xml(R"(<level1 texture="restaurants/log_ride/kitchen/minced_meat" product="cutlet_raw" capacity="6"/>)");
    TLRMincedMeat big;
    big.Init(xml.Root(), nullptr);
    big.FillMeat();
    ASSERT_EQ(5, big.GetTray()->GetNumFrames());
    EXPECT_EQ(6, big.GetPortions());
    EXPECT_EQ(4, big.GetTray()->GetCurrentFrame());
    big.Take();
    EXPECT_EQ(4, big.GetTray()->GetCurrentFrame());
    big.Take();
    EXPECT_EQ(4, big.GetTray()->GetCurrentFrame());
    big.Take();
    EXPECT_EQ(3, big.GetTray()->GetCurrentFrame());
}

TEST_F(KitchenMincedMeat, AChopperWithoutATrayCompletesForNobody)
{
    TLRMeatChopper alone;
    Build(alone, "o_meat_chopper");
    alone.Run(kProductMeatRaw);
    // Complete is called directly, without waiting out the 3 s, and must end the run even though
    // nothing is linked to receive the meat.
    alone.Complete();
    EXPECT_FALSE(alone.IsWork());
    EXPECT_EQ(0, mTray.GetPortions()) << "only the linked chopper fills the tray";
}

TEST_F(KitchenMincedMeat, TheTrayGlowsWhileHighlighted)
{
    mTray.HighLight(true);
    // The glow is read after an update both when switched on and when switched off, as Update is
    // what runs its blinking.
    Frame(200, [this](float dt) { mTray.Update(dt); });
    EXPECT_TRUE(mTray.GetGlow()->IsVisible());
    mTray.HighLight(false);
    Frame(100, [this](float dt) { mTray.Update(dt); });
    EXPECT_FALSE(mTray.GetGlow()->IsVisible());
}

} // namespace
